#!/usr/bin/python3
"""Makes the workbooks the import tests read, once, with the programs users
save workbooks with: openpyxl (python3-openpyxl) writes one directly; for the
other a flat OpenDocument sheet is written here and LibreOffice Calc
(libreoffice-calc-nogui) saves it as .xlsx. Run from this folder."""
import datetime
import os
import subprocess
import tempfile

import openpyxl


def make_openpyxl_book():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["Logger Name:", "Cold Room 2"])
    sheet.append(["Serial Number:", "0012345678"])
    sheet.append(["Logs Amount:", 5])  # one more than the rows below
    sheet.append(["SN", "DATE", "TIME", "\t\u2103", "\t%RH"])
    rows = [
        (1, datetime.date(2024, 1, 5), "yyyy-mm-dd", datetime.time(7, 8, 9), 21.5, "0.0", 45.25, "0.00"),
        (2, datetime.date(2024, 1, 5), "mm/dd/yyyy", datetime.time(7, 18, 9), 21.75, "0.00", 46, "0"),
        (3, "2024/1/5", None, "7:28:09", "22.0", None, 47, None),
        (4, datetime.datetime(2024, 1, 5, 7, 38, 9), "yyyy-mm-dd hh:mm", datetime.time(7, 38, 9), -3.5, "0.0",
         48.5, "0.0"),
    ]
    for number, date, date_format, time, first, first_format, second, second_format in rows:
        sheet.append([number, date, time, first, second])
        row = sheet.max_row
        if date_format:
            sheet.cell(row, 2).number_format = date_format
        if isinstance(time, datetime.time):
            sheet.cell(row, 3).number_format = "hh:mm:ss"
        if first_format:
            sheet.cell(row, 4).number_format = first_format
        if second_format:
            sheet.cell(row, 5).number_format = second_format
    book.save("openpyxl_two_channels.xlsx")


FODS_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="german-date">
   <number:day number:style="long"/><number:text>.</number:text><number:month number:style="long"/>
   <number:text>.</number:text><number:year number:style="long"/>
  </number:date-style>
  <number:time-style style:name="clock">
   <number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/>
   <number:text>:</number:text><number:seconds number:style="long"/>
  </number:time-style>
  <number:number-style style:name="two-places"><number:number number:decimal-places="2" number:min-integer-digits="1"/></number:number-style>
  <style:style style:name="date-cell" style:family="table-cell" style:data-style-name="german-date"/>
  <style:style style:name="time-cell" style:family="table-cell" style:data-style-name="clock"/>
  <style:style style:name="value-cell" style:family="table-cell" style:data-style-name="two-places"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet><table:table table:name="Logs">
"""
FODS_TAIL = """ </table:table></office:spreadsheet></office:body></office:document>
"""


def text_cell(text):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % text


def number_cell(value, style=None):
    styled = ' table:style-name="%s"' % style if style else ""
    return '<table:table-cell%s office:value-type="float" office:value="%s"/>' % (styled, value)


def row(cells):
    return "  <table:table-row>" + "".join(cells) + "</table:table-row>\n"


def make_libreoffice_book(folder):
    headers = ["温度1-oC", "湿度-%RH", "露点-DP", "华氏-°F", "光照-Lux", "紫外-uw/cm2", "压力-kPa", "温度2-℃"]
    body = [
        row([text_cell("Logger Name:"), text_cell("Octo Logger")]),
        row([text_cell("Serial Number:"), text_cell("TV00000001")]),
        row([text_cell("Logs Amount:"), number_cell(3)]),
        row([text_cell(t) for t in ("SN", "DATE", "TIME")] +
            ['<table:table-cell office:value-type="string"><text:p><text:tab/>%s</text:p></table:table-cell>' % h
             for h in headers]),
    ]
    for index, (day, time, base) in enumerate([(5, "PT07H08M09S", 20.0), (5, "PT13H00M00S", 21.0),
                                              (6, "PT00H00M01S", 22.5)]):
        cells = [number_cell(index + 1),
                 '<table:table-cell table:style-name="date-cell" office:value-type="date" '
                 'office:date-value="2024-01-%02d"/>' % day,
                 '<table:table-cell table:style-name="time-cell" office:value-type="time" '
                 'office:time-value="%s"/>' % time]
        for channel in range(8):
            value = base + channel * 1.25
            if index == 1 and channel == 0:
                # A formula: the import reads the value Calc stored with it.
                cells.append('<table:table-cell table:style-name="value-cell" table:formula="of:=20+1" '
                             'office:value-type="float" office:value="21"/>')
            else:
                cells.append(number_cell(value, "value-cell"))
        body.append(row(cells))
    source = os.path.join(folder, "libreoffice_eight_channels.fods")
    with open(source, "w", encoding="utf-8") as out:
        out.write(FODS_HEAD + "".join(body) + FODS_TAIL)
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + folder + "/profile",
                    "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", ".", source], check=True)


if __name__ == "__main__":
    make_openpyxl_book()
    with tempfile.TemporaryDirectory() as folder:
        make_libreoffice_book(folder)
