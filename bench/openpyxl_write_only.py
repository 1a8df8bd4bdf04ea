#!/usr/bin/python3
"""Writes the sheet tarvin's workbook export writes (140,000 readings x 8
channels by default) with openpyxl in write-only mode, for comparison in
bench_workbook_io. Usage: openpyxl_write_only.py OUT.xlsx [READINGS]"""
import datetime
import sys

import openpyxl
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Alignment, Font


def main():
    out = sys.argv[1]
    readings = int(sys.argv[2]) if len(sys.argv) > 2 else 140000
    channels = 8
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet()
    sheet.sheet_format.defaultRowHeight = 21
    for column in "ABCDEFGHIJK":
        sheet.column_dimensions[column].width = 14.25
    font = Font(name="宋体", size=11)
    centred = Alignment(horizontal="center", vertical="center")

    def cell(value, number_format=None):
        c = WriteOnlyCell(sheet, value=value)
        c.font = font
        c.alignment = centred
        if number_format:
            c.number_format = number_format
        return c

    sheet.append([cell("Logger Name:"), cell("Bench logger")])
    sheet.append([cell("Serial Number:"), cell("TV00000001")])
    sheet.append([cell("Logs Amount:"), cell(readings, "0")])
    sheet.append([cell(t) for t in ("SN", "DATE", "TIME")] +
                 [cell("\tChannel %d-oC" % (c + 1)) for c in range(channels)])
    start = datetime.datetime(2024, 1, 1)
    for r in range(readings):
        moment = start + datetime.timedelta(minutes=r)
        values = [round(20.0 + ((r * 7 + c * 13) % 1000) / 10.0, 1) for c in range(channels)]
        sheet.append([cell(r + 1, "0"), cell(moment.date(), "yyyy-mm-dd"), cell(moment.time(), "hh:mm:ss")] +
                     [cell(v, "0.0") for v in values])
    book.save(out)


if __name__ == "__main__":
    main()
