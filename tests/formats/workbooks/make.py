#!/usr/bin/python3
"""Writes the workbooks beside this file with three independent programs. They are committed, so tests need none."""
import datetime
import pathlib
import subprocess
import tempfile

import openpyxl
import xlwt

HERE = pathlib.Path(__file__).parent
DAY = datetime.datetime(2023, 3, 15, 18)
MONEY = '#,##0.00_);[Red]("dollars" #,##0.00)'
# From B3. The long texts make the XLS table of shared texts run over several records, changing width on the way.
ROWS = [
    ["Café ☕", DAY, True],
    [12, -1234.5, 0.1 + 0.2],
    [7, 8.25, -9],
    ["x" * 9000 + "é", "y" * 5000 + "☕" * 5000, "last"],
]
FORMULAS = ["=B4*2", '=D6&"!"', "=B4>99"]


def cells():
    return [(r + 2, c + 1, value) for r, row in enumerate(ROWS) for c, value in enumerate(row)]


def with_openpyxl(path, formulas=(), epoch=None):
    book = openpyxl.Workbook()
    book.epoch = epoch or book.epoch
    book.active["A1"] = "Not the first sheet"
    sheet = book.create_sheet("Report", 0)
    for row, column, value in cells():
        cell = sheet.cell(row + 1, column + 1, value)
        cell.number_format = "dd/mm/yyyy" if value is DAY else MONEY
    for column, formula in enumerate(formulas):
        sheet.cell(7, column + 2, formula)
    book.save(path)


def with_xlwt(path):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Report")
    for row, column, value in cells():
        if value == "last":
            sheet.write_rich_text(row, column, ["la", ("st", xlwt.easyfont("bold on"))])
        else:
            sheet.write(row, column, value, xlwt.easyxf(num_format_str="M/D/YY" if value is DAY else MONEY))
    book.add_sheet("Other").write(0, 0, "Not the first sheet")
    book.save(path)


with_openpyxl(HERE / "openpyxl-1904.xlsx", epoch=openpyxl.utils.datetime.CALENDAR_MAC_1904)
with_xlwt(str(HERE / "xlwt.xls"))
with tempfile.TemporaryDirectory() as folder:
    source = pathlib.Path(folder, "libreoffice.xlsx")
    with_openpyxl(source, FORMULAS)
    for kind in ("xlsx", "xls"):
        subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", HERE, source], check=True)
