#!/usr/bin/env python3
"""The PDF report's readings table written with reportlab, for comparison.

Usage: pdf_report_reportlab.py OUT READINGS CHANNELS

Writes the same table the report holds (sequence, time stamp, one column per
channel, a header row repeated on every page, every line stroked) on A4 pages
with reportlab's Table flowables, in chunks so reportlab's layout stays
usable on large tables. Readings and values follow the same formulas as
bench/pdf_report.cpp.
"""
import math
import sys

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.platypus import SimpleDocTemplate, Table, TableStyle

CHUNK_ROWS = 1000
COLUMN_SHARES = {1: (30, 40, 30), 3: (15, 25, 20), 4: (15, 25, 15), 5: (15, 25, 12),
                 6: (15, 25, 10), 7: (10, 20, 10), 8: (8, 28, 8)}


def stamp(i):
    day = i // 1440
    return "2024-%02d-%02d %02d:%02d:00" % (day // 28 + 1, day % 28 + 1, i // 60 % 24, i % 60)


def value(i, c):
    return 20.0 + 5.0 * c + 8.0 * math.sin(i / 3000.0 + c) + 1.5 * math.sin(i * 0.7)


def main():
    out, readings, channels = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    shares = COLUMN_SHARES.get(channels, (20, 30, 25))
    width = 495.0
    widths = [width * shares[0] / 100, width * shares[1] / 100] + [width * shares[2] / 100] * channels
    header = ["SN", "Time"] + ["CH%d" % (c + 1) for c in range(channels)]
    style = TableStyle([("GRID", (0, 0), (-1, -1), 0.5, colors.black),
                        ("FONT", (0, 0), (-1, 0), "Helvetica-Bold", 10),
                        ("FONT", (0, 1), (-1, -1), "Helvetica", 10)])
    story = []
    for start in range(0, readings, CHUNK_ROWS):
        rows = [header]
        for i in range(start, min(readings, start + CHUNK_ROWS)):
            rows.append([str(i + 1), stamp(i)] + ["%3.1f" % value(i, c) for c in range(channels)])
        table = Table(rows, colWidths=widths, rowHeights=14, repeatRows=1)
        table.setStyle(style)
        story.append(table)
    doc = SimpleDocTemplate(out, pagesize=A4, leftMargin=50, rightMargin=50, topMargin=42, bottomMargin=50,
                            title="Data Logs")
    doc.build(story)


if __name__ == "__main__":
    main()
