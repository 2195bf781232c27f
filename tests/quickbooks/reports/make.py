#!/usr/bin/python3
"""Writes the reports beside this file, laid out as QuickBooks Online exports them. They are committed."""
import datetime
import pathlib
import subprocess
import tempfile

import openpyxl
import xlwt

HERE = pathlib.Path(__file__).parent
TRIAL_BALANCE = [
    ["Harbour Books Ltd."],
    ["Trial Balance"],
    ["As of December 31, 2025"],
    [],
    [None, "Debit", "Credit"],
    ["Chequing", "=12000.1+0.2"],
    ["Savings", "=1500"],
    ["Accounts Payable (A/P)", None, "=1250.00"],
    ["Retained Earnings", None, "=12750.30"],
    ["Overhead:Rent", "=500"],
    ["TOTAL", "=SUM(B6:B10)", "=SUM(C6:C10)"],
]
UNPAID_BILLS = [
    ["Unpaid Bills"],
    [None, "Date", "Transaction Type", "Num", "Due Date", "Open Balance"],
    ["Acme Supplies"],
    [None, datetime.date(2025, 12, 3), "Bill", 1042, datetime.date(2026, 1, 2), 1000.1],
    [None, datetime.date(2025, 12, 9), "Vendor Credit", None, None, 50.1],
    ["Total for Acme Supplies", None, None, None, None, 950],
    ["Total Office"],
    [None, datetime.date(2025, 11, 30), "Bill", "A-7", datetime.date(2025, 11, 1), 300],
    ["Total for Total Office", None, None, None, None, 300],
    ["TOTAL", None, None, None, None, 1250],
]

with tempfile.TemporaryDirectory() as folder:
    book = openpyxl.Workbook()
    for row in TRIAL_BALANCE:
        book.active.append(row)
    source = pathlib.Path(folder, "trial-balance.xlsx")
    book.save(source)
    # LibreOffice works the formulas out and saves their results.
    subprocess.run(["soffice", "--headless", "--convert-to", "xlsx", "--outdir", HERE, source], check=True)

book = xlwt.Workbook()
sheet = book.add_sheet("Unpaid Bills")
for r, row in enumerate(UNPAID_BILLS):
    for c, value in enumerate(row):
        is_date = isinstance(value, datetime.date)
        sheet.write(r, c, value, xlwt.easyxf(num_format_str="DD/MM/YYYY" if is_date else "General"))
book.save(str(HERE / "unpaid-bills.xls"))
