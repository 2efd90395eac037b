#!/usr/bin/python3
# python3-openpyxl writing a sheet of the tender workbook's shape for a
# 50,000-position variant: 20 main categories of 10 sub-categories of 25
# titles of 10 positions, a heading row (code, text) for each heading, a
# row of seven cells for each position (running number, code, text, unit,
# quantity, unit price, amount as a formula) and a sum row per category,
# with the bill's formats. Run by hand (Debian's openpyxl lives under
# /usr/bin/python3):
#   /usr/bin/python3 bench/bill_workbook_openpyxl.py /tmp/bill_openpyxl.xlsx
# Prints its processor time and its wall time in seconds (starting the
# interpreter not counted) and the number of cells written.
import sys, time
import openpyxl
from openpyxl.styles import Alignment, Border, Font, Protection, Side

start = time.perf_counter()
cpu = time.process_time()
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Verzeichnis-Elenco'
font = Font(size=8)
centre = Alignment(horizontal='center', vertical='top')
wrap = Alignment(wrap_text=True, vertical='top')
top = Alignment(vertical='top')
unlocked = Protection(locked=False)
thin = Border(bottom=Side(style='thin'))
double = Border(bottom=Side(style='double'))
money = '#,##0.00 "€"'
row = 79
number = 0
cells = 0


def heading(code, text):
    global row, cells
    a = ws.cell(row, 2, code)
    b = ws.cell(row, 3, text)
    for c in (a, b):
        c.font = font
        c.alignment = wrap
    a.number_format = '@'
    row += 1
    cells += 2


for c in range(1, 21):
    first = row
    heading('%02d.00.00.00' % c, 'HAUPTKATEGORIE %d' % c)
    for s in range(1, 11):
        heading('%02d.%02d.00.00' % (c, s), 'Unterkategorie')
        for t in range(1, 26):
            heading('%02d.%02d.%02d.00' % (c, s, t), 'Titel')
            for p in range(1, 11):
                number += 1
                code = '%02d.%02d.%02d.%02d' % (c, s, t, p)
                values = [number, code,
                          'Stahlbeton C25/30 für Fundamente, einschließlich Schalung ' + code,
                          'm³', 41.3, 12.5 + p, '=E%d*F%d' % (row, row)]
                for column, value in enumerate(values, 1):
                    cell = ws.cell(row, column, value)
                    cell.font = font
                    cell.border = thin
                    cell.alignment = top
                ws.cell(row, 1).alignment = centre
                ws.cell(row, 1).number_format = '0'
                ws.cell(row, 2).number_format = '@'
                ws.cell(row, 2).alignment = wrap
                ws.cell(row, 3).alignment = wrap
                ws.cell(row, 4).number_format = '@'
                ws.cell(row, 5).number_format = '#,##0.00'
                ws.cell(row, 6).number_format = money
                ws.cell(row, 6).protection = unlocked
                ws.cell(row, 7).number_format = money
                row += 1
                cells += 7
    label = ws.cell(row, 3, 'SUMME HAUPTKATEGORIE %02d' % c)
    total = ws.cell(row, 7, '=SUM(G%d:G%d)' % (first, row - 1))
    for cell in (label, total):
        cell.font = font
        cell.border = double
    total.number_format = money
    row += 2
    cells += 2

wb.save(sys.argv[1] if len(sys.argv) > 1 else '/tmp/bill_openpyxl.xlsx')
print('%.3f %.3f %d' % (time.process_time() - cpu, time.perf_counter() - start, cells))
