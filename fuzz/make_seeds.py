#!/usr/bin/env python3
"""Writes the fuzzers' seed files: one small table file per stored data set (fuzz/corpus/cds)
and a few ini texts (fuzz/corpus/ini). Run from anywhere; it overwrites the seeds.

Table files follow the stored format: tables dataset, fields and rows, small pages so that each
file stays a few KB and the fuzzer's mutations reach every page."""

import os
import shutil
import sqlite3

HERE = os.path.dirname(os.path.abspath(__file__))
DAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]

# (name, type, size, required, label) in column order, as the program defines them.
def col(name, type_, size=0, required=0, label=None):
    return (name, type_, size, required, label)

EMPLOYEE = (
    [col("FName", "string", 30, 1, "First Name"), col("LName", "string", 30, 1, "Last Name"),
     col("Level", "string", 30, 1, "Position / Employment Level"), col("Hours", "single"),
     col("Phone", "string", 15), col("Salary", "currency"), col("eMail", "string", 50),
     col("Address", "string", 50), col("Address2", "string", 50), col("City", "string", 30),
     col("State", "string", 15), col("Zip", "string", 10),
     col("ID", "integer", 0, 1, "Employee ID"), col("DateHired", "date"), col("Color", "integer"),
     col("Terminated", "boolean"), col("TermDate", "date"), col("TermNotes", "memo"),
     col("SSN", "string", 11), col("BirthDay", "date"), col("Hourly", "boolean"),
     col("Extension", "string", 6), col("HPhone", "string", 15)]
    + [col(d + "AllDay", "boolean") for d in DAYS]
    + [c for d in DAYS for c in (col(d + "From", "time"), col(d + "To", "time"))]
    + [col("CanWork", "boolean")])

PLAN = [col("StartTime", "datetime"), col("EndTime", "datetime"), col("Key", "string", 40),
        col("Notes", "memo"), col("Subject", "string", 30), col("Layer", "integer"),
        col("EmpID", "integer"), col("TrackColor", "integer"), col("Tags", "string", 8),
        col("Name", "string", 8), col("Image", "integer")]

HOURS = [col("Key", "string", 40), col("FName", "string", 30), col("LName", "string", 20),
         col("Hours", "single"), col("Date", "datetime"), col("EmpID", "integer"),
         col("DateEnd", "datetime"), col("Tags", "string", 8)]

TEMPLATES = [col("ID", "autoinc"), col("Name", "string", 30, 1),
             col("Description", "string", 75, 1)]

TEMP_ITEMS = [col("ID", "integer"), col("Day", "integer"), col("Position", "string", 50),
              col("Text", "string", 255), col("Start", "datetime"), col("End", "datetime"),
              col("Image", "integer"), col("Name", "string", 8)]

TAGS = [col("Name", "string", 30, 1), col("Description", "string", 60, 1),
        col("Image", "integer", 0, 1), col("Type", "boolean", 0, 1, "Tag Type"),
        col("Note", "string", 255), col("Adjustment1", "string", 20),
        col("Adjustment2", "integer"), col("Adjustment3", "string", 20), col("ID", "autoinc"),
        col("Deleted", "boolean")]

SQL_TYPE = {"string": "TEXT", "memo": "TEXT", "integer": "INTEGER", "autoinc": "INTEGER",
            "boolean": "INTEGER"}

# A Monday shift: days since 1899-12-30 plus the time of day.
MON_9 = 45446 + 9 / 24
MON_17 = 45446 + 17 / 24

SEEDS = {
    "employee.cds": ("CDSEmp", EMPLOYEE, 0, [
        {"FName": "Ann", "LName": "Lee", "Level": "Cashier", "Hours": 32.5, "Salary": 14.25,
         "ID": 1, "DateHired": 43000.0, "Terminated": 0, "Hourly": 1, "MonAllDay": 1,
         "TueFrom": 0.375, "TueTo": 0.75, "CanWork": 0, "TermNotes": "line one\nline two"},
        {"FName": "Bo\u00e9", "LName": "\u6771", "Level": "Cook", "ID": 2, "Terminated": 1,
         "TermDate": 45000.0, "SSN": "123-45-6789",
         # Exactly as long as the column, counting the surrogate pair as one character.
         "City": "x" * 29 + "\U0001F600", "Zip": "1234567890"},
    ]),
    "schedule.cds": ("CDSPlan", PLAN, 0, [
        {"StartTime": MON_9, "EndTime": MON_17, "Key": "{a1}", "Subject": "Ann Lee",
         "Layer": 0, "EmpID": 1, "TrackColor": 255, "Tags": "1,2", "Name": "Cashier",
         "Image": -1, "Notes": "keys"},
        {"StartTime": MON_9, "EndTime": MON_9 + 0.25, "Key": "{a2}", "EmpID": -1},
    ]),
    "hours.cds": ("CDSHours", HOURS, 0, [
        {"Key": "{a1}", "FName": "Ann", "LName": "Lee", "Hours": 8.0, "Date": MON_9,
         "EmpID": 1, "DateEnd": MON_17, "Tags": "2"},
    ]),
    "template.cds": ("CDSTemplate", TEMPLATES, 3, [
        {"ID": 1, "Name": "Week", "Description": "A normal week"},
        {"ID": 3, "Name": "Holiday", "Description": "Short days"},
    ]),
    "tempitems.cds": ("CDSTempItems", TEMP_ITEMS, 0, [
        {"ID": 1, "Day": 0, "Position": "Cashier", "Text": "Open", "Start": MON_9,
         "End": MON_17, "Image": 0, "Name": "Cashier"},
    ]),
    "tags.cds": ("CDSTags", TAGS, 2, [
        {"Name": "Late", "Description": "Came late", "Image": 3, "Type": 1, "Note": "n",
         "Adjustment1": "-0:30", "Adjustment2": 0, "Adjustment3": "", "ID": 2, "Deleted": 0},
    ]),
}


def quote(name):
    return '"' + name.replace('"', '""') + '"'


def write_table(path, name, fields, autoinc, rows):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    db.execute("PRAGMA journal_mode = DELETE")
    db.execute("CREATE TABLE dataset (name TEXT NOT NULL, format INTEGER NOT NULL, "
               "autoinc INTEGER NOT NULL)")
    db.execute("CREATE TABLE fields (pos INTEGER PRIMARY KEY, name TEXT NOT NULL, "
               "type TEXT NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL, label TEXT)")
    db.execute("CREATE TABLE rows (%s)" % ", ".join(
        "%s %s" % (quote(f[0]), SQL_TYPE.get(f[1], "REAL")) for f in fields))
    db.execute("INSERT INTO dataset VALUES (?, 1, ?)", (name, autoinc))
    db.executemany("INSERT INTO fields VALUES (?, ?, ?, ?, ?, ?)",
                   [(i + 1,) + f for i, f in enumerate(fields)])
    names = [f[0] for f in fields]
    db.executemany("INSERT INTO rows VALUES (%s)" % ", ".join("?" * len(names)),
                   [tuple(r.get(n) for n in names) for r in rows])
    db.commit()
    db.execute("VACUUM")
    db.close()


INI_SEEDS = {
    "settings.ini": b"[Schedule]\nWorkWeekStart=1\nShiftLength=8\nName=Main street\n"
                    b"\n[View]\nShowWeekends=1\nColor=-16777201\n",
    "comments.ini": b"; written by hand\nstray=before any section\n[A]\nkey = value with = sign\n"
                    b"  ; indented comment=1\n#hash=2\nnoequals\n[ a ]\nKEY=second spelling\n"
                    b"[B\nx=[y]\n",
    "bom_crlf.ini": b"\xef\xbb\xbf[Recent]\r\nFile1=/home/ann/Documents/caf\xc3\xa9\r\n"
                    b"Count=+0002\r\nBig=99999999999\r\nHex=0x10\r\n[Empty]\r\n",
    # Cut between the CR and LF of the last line break: a key added after it completes the break.
    "cut_crlf.ini": b"[Recent]\r\nCount=+0002\r",
    "cut_cr_in_value.ini": b"[S]\na=1\nb=2\r\r",
    "mixed_eol.ini": b"[S]\r\na=1\nb=2\r\n\r\n[T]\nc=\xff\xfe bad utf-8\n=novalue\nlast=no newline",
}


def main():
    cds = os.path.join(HERE, "corpus", "cds")
    ini = os.path.join(HERE, "corpus", "ini")
    os.makedirs(cds, exist_ok=True)
    os.makedirs(ini, exist_ok=True)
    for file_name, (name, fields, autoinc, rows) in SEEDS.items():
        write_table(os.path.join(cds, file_name), name, fields, autoinc, rows)
    # Columns another tool added, one with its description and one without, and a description
    # of a column that holds no values: all kept through a load and a save.
    foreign = os.path.join(cds, "employee_foreign.cds")
    shutil.copyfile(os.path.join(cds, "employee.cds"), foreign)
    db = sqlite3.connect(foreign)
    db.executescript(
        "ALTER TABLE rows ADD COLUMN Badge VARCHAR(10); ALTER TABLE rows ADD COLUMN Photo;"
        "UPDATE rows SET Badge = 'B' || ID, Photo = x'0102';"
        "INSERT INTO fields VALUES (100, 'Badge', 'string', 10, 0, 'Badge no.');"
        "INSERT INTO fields VALUES (101, 'Legacy', 'widget', 3, 1, NULL); VACUUM;")
    db.close()
    for file_name, text in INI_SEEDS.items():
        with open(os.path.join(ini, file_name), "wb") as f:
            f.write(text)


if __name__ == "__main__":
    main()
