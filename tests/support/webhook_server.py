#!/usr/bin/env python3
"""A webhook receiver for the tests: on 127.0.0.1 at PORT (0: any free one),
it prints the port, answers every POST with STATUS and writes each request
(headers and body) as a JSON file into FOLDER; given CERT and KEY, over
https with them. It stops by itself after a minute and a half.

webhook_server.py PORT STATUS FOLDER [CERT KEY]"""
import http.server
import json
import pathlib
import ssl
import sys
import threading

port, status, folder = int(sys.argv[1]), int(sys.argv[2]), pathlib.Path(sys.argv[3])
folder.mkdir(parents=True, exist_ok=True)
count = 0


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        global count
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        count += 1
        (folder / f"{count:03}.json").write_text(json.dumps(
            {"path": self.path, "headers": dict(self.headers.items()), "body": body.decode("utf-8", "replace")}))
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", port), Handler)
if len(sys.argv) > 5:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[4], sys.argv[5])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Timer(90, server.shutdown).start()
server.serve_forever()
