# Writes an Excel 97-2003 workbook as an operator's Excel would save it, for the import tests.
#   python3 xls_fixture.py OUT.xls SHEET [protected] < rows.json
# rows.json: a list of rows, each a list of cells: a text, a number, null (no cell), or
# {"formula": "=…", "result": text or number}: a formula cell with the result Excel stored for it,
# or {"formula": "=…", "error": code}: one whose stored result is an error value (0x2A #N/A);
# {"error": code}: an error value typed into the cell;
# {"rich": text, "bold": n}: a text whose first n characters are bold, in an RSTRING record as
# Gnumeric writes one.
# xlwt writes formulas without a result, as an empty text that Excel works out again when it
# opens the file; a workbook saved by Excel holds the result itself: a number in the FORMULA
# record, a text in the STRING record that follows it. "protected" adds the FILEPASS record a
# workbook saved with a password begins with.
import json
import struct
import sys

import xlwt
from xlwt import BIFFRecords, Cell

results = {}


def formula_biff(self):
    rpn = self.frmla.rpn()
    result = results.get((self.rowx, self.colx))
    after = b''
    if isinstance(result, str):
        value = struct.pack('<6BH', 0, 0, 0, 0, 0, 0, 0xFFFF)
        text = result.encode('utf-16-le')
        after = struct.pack('<2HHB', 0x0207, 3 + len(text), len(result), 1) + text
    elif isinstance(result, dict):
        value = struct.pack('<6BH', 2, 0, result['error'], 0, 0, 0, 0xFFFF)
    elif isinstance(result, (int, float)):
        value = struct.pack('<d', float(result))
    else:
        value = struct.pack('<6BH', 3, 0, 0, 0, 0, 0, 0xFFFF)
    data = struct.pack('<3H', self.rowx, self.colx, self.xf_idx) + value + struct.pack('<HL', 0, 0) + rpn
    return struct.pack('<2H', 0x0006, len(data)) + data + after


Cell.FormulaCell.get_biff_data = formula_biff


class RichCell:
    def __init__(self, rowx, colx, text, bold):
        self.rowx, self.colx, self.text, self.bold = rowx, colx, text, bold

    def get_biff_data(self):
        chars = self.text.encode('utf-16-le')
        # Two runs: the bold font (index 5, past the four built-in ones and the unused 4) from 0,
        # the normal font from `bold`.
        runs = struct.pack('<4H', 0, 5, self.bold, 0)
        data = struct.pack('<3HHB', self.rowx, self.colx, 0x0F, len(self.text), 1) + chars + \
            struct.pack('<H', 2) + runs
        return struct.pack('<2H', 0x00D6, len(data)) + data

out, sheet_name = sys.argv[1], sys.argv[2]
protect = 'protected' in sys.argv[3:]
book = xlwt.Workbook(encoding='utf-8')
if protect:
    plain_bof = book._Workbook__bof_rec

    def bof_and_filepass():
        # RC4 encryption (type 1, version 1.1) with its salt, verifier and verifier hash.
        header = struct.pack('<3H', 1, 1, 1) + bytes(range(16)) + bytes(16) + bytes(16)
        return plain_bof() + struct.pack('<2H', 0x002F, len(header)) + header

    book._Workbook__bof_rec = bof_and_filepass
sheet = book.add_sheet(sheet_name)
for r, row in enumerate(json.load(sys.stdin)):
    for c, v in enumerate(row):
        if isinstance(v, dict) and 'rich' in v:
            sheet.row(r).insert_cell(c, RichCell(r, c, v['rich'], v.get('bold', 1)))
        elif isinstance(v, dict) and 'formula' not in v:
            sheet.row(r).set_cell_error(c, v['error'])
        elif isinstance(v, dict):
            results[(r, c)] = {'error': v['error']} if 'error' in v else v.get('result')
            sheet.write(r, c, xlwt.Formula(v['formula'].lstrip('=')))
        elif v is not None:
            sheet.write(r, c, v)
book.save(out)
