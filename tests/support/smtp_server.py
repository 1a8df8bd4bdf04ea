#!/usr/bin/env python3
"""An SMTP server for the tests (aiosmtpd): on 127.0.0.1 at PORT (0: any free
one), it prints the port, accepts AUTH for USER with the password in
PASSWORD_FILE and writes each message it receives into FOLDER, and the name
each AUTH gave into FOLDER/auth.log. Given CERT and KEY it offers STARTTLS
with them and takes neither AUTH nor mail before it; without them it has no
TLS at all and takes AUTH in the clear (on loopback only). It stops by itself
after a minute and a half.

smtp_server.py PORT FOLDER USER PASSWORD_FILE [CERT KEY]"""
import logging
import pathlib
import socket
import ssl
import sys
import time
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

port, folder, user, password_file = int(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3], sys.argv[4]
# The server's notes on AUTH without TLS (loopback only here) are not the test's.
warnings.filterwarnings("ignore")
logging.disable(logging.CRITICAL)
password = pathlib.Path(password_file).read_text().splitlines()[0]
folder.mkdir(parents=True, exist_ok=True)


class Handler:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        (folder / f"{Handler.count:03}.eml").write_bytes(envelope.original_content or envelope.content)
        (folder / f"{Handler.count:03}.rcpt").write_text("\n".join(envelope.rcpt_tos))
        return "250 OK"


def authenticate(server, session, envelope, mechanism, data):
    with open(folder / "auth.log", "a") as log:
        log.write(data.login.decode(errors="replace") + "\n")
    ok = data.login.decode() == user and data.password.decode() == password
    return AuthResult(success=ok)


if len(sys.argv) > 6:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[5], sys.argv[6])
    tls = {"tls_context": context, "require_starttls": True, "auth_require_tls": True}
else:
    tls = {"auth_require_tls": False}
if port == 0:
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
controller = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=authenticate,
                        auth_required=True, **tls)
controller.start()
print(port, flush=True)
time.sleep(90)
controller.stop()
