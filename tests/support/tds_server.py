#!/usr/bin/env python3
"""A small TDS 7.0 / 7.1 test server for the live connection tests.

It listens on 127.0.0.1 on a port chosen at start, writes that port to
--port-file (and prints "PORT n" on stdout), answers PRELOGIN (in 7.0 mode
it hangs up instead, as a server that knows no pre-login would), LOGIN7 with
the login tokens a client library expects, and SQL batches from a JSON
fixture:

{
  "version": "7.1",                          # or "7.0"
  "database": "master",                      # database after login
  "login": {"user": "sa", "password": "pw"}, # optional: other logins fail
  "batches": [
    {"sql": "exact batch text",
     "replies": [
        {"columns": [{"name": "id", "type": "int", "nullable": true}, ...],
         "rows": [[1, "text", null], ...]},
        {"rowcount": 3},
        {"error": {"number": 208, "state": 1, "severity": 16, "line": 2,
                   "message": "Invalid object name 'x'."}},
        {"info": {"number": 0, "message": "printed"}},
        {"delay": 2.5},
        {"disconnect": true}
     ]},
    {"sql": "select * from #t", "after": "exact text of an earlier batch",
     "replies": [...]}
  ]
}

A rule with "after" answers only while that batch is the last "after" batch
the session sent: the same query text can read a temporary table that
different batches filled.

With a "session" object the server follows what a script does to the
session, as far as a guarded script needs it:

  "session": {"fail": [{"match": "text the batch holds",
                        "error": {"number": 515, "message": "..."},
                        "aborts": true}]}

A batch holding a "match" text fails with its error (once per rule); one
that "aborts" (the default) rolls an open transaction back when XACT_ABORT
is on. The server keeps @@error, @@trancount, XACT_ABORT, NOEXEC and the
rows of #tables, and understands the statements of the guard: SET
XACT_ABORT, SET NOEXEC, "if (@@trancount = 0) begin transaction", "while
(@@trancount > 0) commit|rollback", the #table's creation and drop, the
check "if @@error <> 0 [or @@trancount = 0] insert into #t ... values (b, l)
if exists (select * from #t) set noexec on" and the closing block that
rolls back and raises the error. While NOEXEC is on a batch runs nothing.
Every other batch without a rule runs and succeeds. What happens is logged
as "#event <what> <first line of the batch>" lines: ran, skipped, failed,
begin, commit, rollback, raised.

Column types: bigint, int, smallint, tinyint, bit, float, nvarchar, varchar, ntext,
text, datetime ("YYYY-MM-DD HH:MM:SS.mmm"), varbinary (hex text). A batch
without a rule gets error 50000. "set textsize ..." and "use <db>" batches
are answered without a rule. Every batch received is appended to --log as a
line "#batch <bytes>" followed by its UTF-8 text and a newline; every login
as a line "#login tds=<LOGIN7 version in hex> user=<name> database=<name>";
every attention (a client's cancel) as a line "#attention"; every login
answered, once the answer is about to be sent, as a line "#login-answered".

Switches: --tds 7.0|7.1 overrides the fixture's version; --reject refuses
every login; --login-delay S waits S seconds before answering a login.
Only the Python standard library is used.
"""

import argparse
import datetime
import json
import os
import re
import socket
import socketserver
import struct
import sys
import threading
import time

PKT_SQL_BATCH = 0x01
PKT_REPLY = 0x04
PKT_ATTENTION = 0x06
PKT_LOGIN7 = 0x10
PKT_PRELOGIN = 0x12

TOKEN_COLMETADATA = 0x81
TOKEN_ERROR = 0xAA
TOKEN_INFO = 0xAB
TOKEN_LOGINACK = 0xAD
TOKEN_ROW = 0xD1
TOKEN_ENVCHANGE = 0xE3
TOKEN_DONE = 0xFD

DONE_FINAL = 0x0000
DONE_MORE = 0x0001
DONE_ERROR = 0x0002
DONE_COUNT = 0x0010
DONE_ATTN = 0x0020

# SQL_Latin1_General_CP1_CI_AS
COLLATION = bytes([0x09, 0x04, 0xD0, 0x00, 0x34])
SERVER_NAME = "TDSTEST"
PACKET_SIZE = 4096


class Disconnect(Exception):
    """Raised to drop the client connection."""


def ucs2(text):
    return text.encode("utf-16-le")


def b_varchar(text):
    return bytes([len(text)]) + ucs2(text)


def us_varchar(text):
    return struct.pack("<H", len(text)) + ucs2(text)


def done(status, count=0, curcmd=0xC1):
    return struct.pack("<BHHI", TOKEN_DONE, status, curcmd, count)


def envchange(kind, new, old=""):
    body = bytes([kind]) + b_varchar(new) + b_varchar(old)
    return struct.pack("<BH", TOKEN_ENVCHANGE, len(body)) + body


def envchange_collation():
    body = bytes([7, len(COLLATION)]) + COLLATION + bytes([0])
    return struct.pack("<BH", TOKEN_ENVCHANGE, len(body)) + body


def message(token, number, state, severity, text, line, proc=""):
    body = (struct.pack("<iBB", number, state, severity) + us_varchar(text) +
            b_varchar(SERVER_NAME) + b_varchar(proc) + struct.pack("<H", line))
    return struct.pack("<BH", token, len(body)) + body


def loginack(tds71):
    version = bytes([0x71, 0x00, 0x00, 0x01]) if tds71 else bytes([0x07, 0x00, 0x00, 0x00])
    prog_version = bytes([8, 0, 0x07, 0xF7]) if tds71 else bytes([7, 0, 0x02, 0x6F])
    body = bytes([1]) + version + b_varchar("Microsoft SQL Server") + prog_version
    return struct.pack("<BH", TOKEN_LOGINACK, len(body)) + body


# ---------------------------------------------------------------- columns

class Column:
    """Type information and value encoding of one result column."""

    FIXED = {  # name: (TDS type, length, struct format)
        "bigint": (0x26, 8, "<q"),
        "int": (0x26, 4, "<i"),
        "smallint": (0x26, 2, "<h"),
        "tinyint": (0x26, 1, "<B"),
        "float": (0x6D, 8, "<d"),
    }

    def __init__(self, column, tds71):
        self.name = column["name"]
        self.type = column["type"].lower()
        self.nullable = column.get("nullable", True)
        self.length = column.get("length")
        self.tds71 = tds71

    def metadata(self):
        flags = 0x0001 if self.nullable else 0x0000
        head = struct.pack("<HH", 0, flags)
        return head + self.type_info() + b_varchar(self.name)

    def collation(self):
        return COLLATION if self.tds71 else b""

    def type_info(self):
        t = self.type
        if t in self.FIXED:
            code, size, _ = self.FIXED[t]
            return bytes([code, size])
        if t == "bit":
            return bytes([0x68, 1])
        if t == "datetime":
            return bytes([0x6F, 8])
        if t == "nvarchar":
            return bytes([0xE7]) + struct.pack("<H", 2 * (self.length or 4000)) + self.collation()
        if t == "varchar":
            return bytes([0xA7]) + struct.pack("<H", self.length or 8000) + self.collation()
        if t == "varbinary":
            return bytes([0xA5]) + struct.pack("<H", self.length or 8000)
        if t in ("ntext", "text"):
            code = 0x63 if t == "ntext" else 0x23
            return bytes([code]) + struct.pack("<i", 0x7FFFFFFF) + self.collation() + us_varchar("dbo.t")
        raise ValueError("unknown column type " + t)

    def value(self, v):
        t = self.type
        if t in self.FIXED:
            _, size, fmt = self.FIXED[t]
            return b"\x00" if v is None else bytes([size]) + struct.pack(fmt, v)
        if t == "bit":
            return b"\x00" if v is None else bytes([1, 1 if v else 0])
        if t == "datetime":
            return b"\x00" if v is None else bytes([8]) + encode_datetime(v)
        if t in ("nvarchar", "varchar", "varbinary"):
            if v is None:
                return b"\xff\xff"
            data = encode_text(t, v)
            return struct.pack("<H", len(data)) + data
        if t in ("ntext", "text"):
            if v is None:
                return b"\x00"
            data = encode_text(t, v)
            return bytes([16]) + b"\x00" * 16 + b"\x00" * 8 + struct.pack("<i", len(data)) + data
        raise ValueError("unknown column type " + t)


def encode_text(kind, v):
    if kind in ("nvarchar", "ntext"):
        return ucs2(v)
    if kind == "varbinary":
        return bytes.fromhex(v[2:] if v.lower().startswith("0x") else v)
    return v.encode("cp1252")


def encode_datetime(text):
    fmt = "%Y-%m-%d %H:%M:%S.%f" if "." in text else "%Y-%m-%d %H:%M:%S"
    moment = datetime.datetime.strptime(text, fmt)
    base = datetime.datetime(1900, 1, 1)
    days = (moment.date() - base.date()).days
    midnight = datetime.datetime.combine(moment.date(), datetime.time())
    ms = (moment - midnight) // datetime.timedelta(microseconds=1) / 1000.0
    ticks = int(round(ms * 300 / 1000.0))
    return struct.pack("<iI", days, ticks)


# ---------------------------------------------------------------- server

class Settings:
    def __init__(self, args):
        with open(args.fixture, encoding="utf-8") as f:
            self.fixture = json.load(f)
        self.tds71 = (args.tds or self.fixture.get("version", "7.1")) != "7.0"
        self.reject = args.reject
        self.login_delay = args.login_delay
        self.log_path = args.log
        self.log_lock = threading.Lock()
        # sql -> {after or None: replies}
        self.rules = {}
        for b in self.fixture.get("batches", []):
            check_replies(b["sql"], b["replies"], self.tds71)
            self.rules.setdefault(b["sql"], {})[b.get("after")] = b["replies"]
        self.markers = {b["after"] for b in self.fixture.get("batches", []) if b.get("after")}

    def replies_for(self, text, marker):
        """The replies of the rule for the batch text: the one whose "after"
        names the last marker batch the session sent, else the plain one."""
        rules = self.rules.get(text)
        if rules is None:
            return None
        return rules.get(marker, rules.get(None))

    def log(self, text):
        data = text.encode("utf-8")
        self.write_log(b"#batch %d\n" % len(data) + data + b"\n")

    def log_attention(self):
        self.write_log(b"#attention\n")

    def log_login(self, fields):
        line = "#login tds=%08x user=%s database=%s\n" % (fields["tds_version"], fields["user"], fields["database"])
        self.write_log(line.encode("utf-8"))

    def log_login_answered(self):
        self.write_log(b"#login-answered\n")

    def write_log(self, data):
        if self.log_path:
            with self.log_lock, open(self.log_path, "ab") as f:
                f.write(data)


    def log_event(self, what, text=""):
        self.write_log(("#event %s %s\n" % (what, text.replace("\n", " "))).encode("utf-8"))


class ScriptSession:
    """The session state a guarded script reads and changes."""

    def __init__(self, settings):
        self.settings = settings
        self.failures = [dict(rule) for rule in settings.fixture["session"].get("fail", [])]
        self.error = 0
        self.trancount = 0
        self.xact_abort = False
        self.noexec = False
        self.tables = {}  # #table -> rows

    def event(self, what, text=""):
        self.settings.log_event(what, text)

    def run(self, text):
        """The replies to the batch; None when a fixture rule answers it."""
        first = next((line.strip() for line in text.splitlines() if line.strip()), "")
        text = "\n".join(line for line in text.splitlines() if not line.strip().startswith("--"))
        t = " ".join(text.lower().split())
        if self.noexec and t != "set noexec off":
            self.event("skipped", first)
            return []
        previous_error, self.error = self.error, 0
        for rule in self.failures:
            if rule["match"] in text and not rule.get("used"):
                rule["used"] = True
                error = dict({"number": 50000, "severity": 16, "state": 1, "line": 1}, **rule["error"])
                self.error = error["number"]
                self.event("failed", first)
                if rule.get("aborts", True) and self.xact_abort and self.trancount > 0:
                    self.trancount = 0
                    self.event("rollback", "(xact_abort)")
                return [{"error": error}]
        self.event("ran", first)
        return self.statements(t, " ".join(text.split()), previous_error)

    def statements(self, t, text, previous_error):
        """t: the batch lower-cased with blanks normalised; text: only normalised."""
        m = re.fullmatch(r"set (xact_abort|noexec) (on|off)", t)
        if m:
            setattr(self, m.group(1), m.group(2) == "on")
            return []
        if t == "if (@@trancount = 0) begin transaction":
            if self.trancount == 0:
                self.trancount = 1
                self.event("begin")
            return []
        m = re.fullmatch(r"while \(@@trancount > 0\) (commit|rollback)", t)
        if m:
            if self.trancount > 0:
                self.event(m.group(1))
            self.trancount = 0
            return []
        m = re.fullmatch(r"if object_id\('tempdb\.\.(#\w+)'\) is not null drop table #\w+", t)
        if m:
            self.tables.pop(m.group(1), None)
            return []
        m = re.fullmatch(r"create table (#\w+) \(.*\)", t)
        if m:
            self.tables[m.group(1)] = []
            return []
        m = re.fullmatch(r"if @@error <> 0( or @@trancount = 0)? insert into (#\w+) \(\[batch\], \[line\]\) "
                         r"values \((\d+), (\d+)\) if exists \(select \* from #\w+\) set noexec on", t)
        if m:
            rows = self.tables[m.group(2)]
            if previous_error != 0 or (m.group(1) and self.trancount == 0):
                rows.append((int(m.group(3)), int(m.group(4))))
            self.noexec = bool(rows)
            return []
        m = re.fullmatch(r"if exists \(select \* from (#\w+)\) begin .* raiserror \('(.*)', 16, 1, @batch, @line\) "
                         r"end drop table #\w+ set xact_abort off", t)
        if m:
            rows = self.tables.pop(m.group(1))
            self.xact_abort = False
            if not rows:
                return []
            if self.trancount > 0:
                self.trancount = 0
                self.event("rollback")
            template = re.search(r"raiserror \('((?:[^']|'')*)'", text, re.IGNORECASE).group(1)
            message = template.replace("''", "'").replace("%d", "{}").format(*rows[0])
            self.event("raised", message)
            return [{"error": {"number": 50000, "state": 1, "severity": 16, "line": 6, "message": message}}]
        return None


class Session(socketserver.BaseRequestHandler):
    settings = None

    def setup(self):
        self.tds71 = self.settings.tds71
        self.marker = None
        self.database = self.settings.fixture.get("database", "master")
        self.script = ScriptSession(self.settings) if "session" in self.settings.fixture else None

    def handle(self):
        try:
            kind, payload = self.read_message()
            if kind == PKT_PRELOGIN:
                if not self.tds71:
                    return  # a 7.0 server knows no pre-login: hang up
                self.send(self.prelogin_reply())
                kind, payload = self.read_message()
            if kind != PKT_LOGIN7 or not self.login(payload):
                return
            while True:
                kind, payload = self.read_message()
                if kind == PKT_SQL_BATCH:
                    self.batch(payload.decode("utf-16-le", errors="replace"))
                elif kind == PKT_ATTENTION:
                    self.settings.log_attention()
                    self.send(done(DONE_ATTN))
        except (Disconnect, ConnectionError, OSError):
            pass

    # -- packets
    def read_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.request.recv(n - len(data))
            if not chunk:
                raise Disconnect()
            data += chunk
        return data

    def read_packet(self):
        head = self.read_exact(8)
        kind, status, length = struct.unpack(">BBH", head[:4])
        return kind, status, self.read_exact(length - 8)

    def read_message(self):
        kind, status, payload = self.read_packet()
        while not status & 0x01:
            _, status, more = self.read_packet()
            payload += more
        return kind, payload

    def send(self, data):
        chunk = PACKET_SIZE - 8
        parts = [data[i:i + chunk] for i in range(0, len(data), chunk)] or [b""]
        for i, part in enumerate(parts):
            status = 0x01 if i == len(parts) - 1 else 0x00
            head = struct.pack(">BBHHBB", PKT_REPLY, status, len(part) + 8, 0, (i + 1) % 256, 0)
            self.request.sendall(head + part)

    # -- login
    def prelogin_reply(self):
        options = [(0, bytes([8, 0, 0x07, 0xF7, 0, 0])), (1, bytes([2])), (2, bytes([0]))]
        offset = 5 * len(options) + 1
        head, body = b"", b""
        for token, data in options:
            head += struct.pack(">BHH", token, offset + len(body), len(data))
            body += data
        return head + b"\xff" + body

    def login(self, payload):
        fields = parse_login7(payload)
        self.settings.log_login(fields)
        if self.settings.login_delay:
            time.sleep(self.settings.login_delay)
        wanted = self.settings.fixture.get("login")
        refused = self.settings.reject or (
            wanted is not None and (fields["user"], fields["password"]) != (wanted["user"], wanted["password"]))
        self.settings.log_login_answered()
        if refused:
            text = "Login failed for user '%s'." % fields["user"]
            self.send(message(TOKEN_ERROR, 18456, 1, 14, text, 1) + done(DONE_ERROR, curcmd=0))
            return False
        if fields["database"]:
            self.database = fields["database"]
        self.send(self.login_reply())
        return True

    def login_reply(self):
        out = envchange(1, self.database, "master")
        out += message(TOKEN_INFO, 5701, 2, 0, "Changed database context to '%s'." % self.database, 0)
        if self.tds71:
            out += envchange_collation()
        else:
            out += envchange(3, "iso_1", "iso_1")
        out += envchange(2, "us_english")
        out += message(TOKEN_INFO, 5703, 1, 0, "Changed language setting to us_english.", 0)
        out += loginack(self.tds71)
        out += envchange(4, str(PACKET_SIZE), str(PACKET_SIZE))
        return out + done(DONE_FINAL, curcmd=0)

    # -- batches
    def batch(self, text):
        self.settings.log(text)
        replies = self.settings.replies_for(text, self.marker)
        if text in self.settings.markers:
            self.marker = text
        if replies is None and self.script is not None and not self.is_builtin(text):
            replies = self.script.run(text)
            if replies is None:
                replies = []
        if replies is None:
            replies = self.builtin_replies(text)
        out = b""
        for i, reply in enumerate(replies):
            more = DONE_MORE if i < len(replies) - 1 else 0
            if "delay" in reply:
                self.send_pending(out)
                out = b""
                if self.wait_for_attention(reply["delay"]):
                    self.settings.log_attention()
                    self.send(done(DONE_ATTN))
                    return
                continue
            if reply.get("disconnect"):
                self.send_pending(out)
                raise Disconnect()
            out += self.encode_reply(reply, more)
        if not replies or "delay" in replies[-1]:
            out += done(DONE_FINAL)
        self.send(out)

    def send_pending(self, out):
        # Tokens produced so far travel in non-final packets when more follows.
        if out:
            chunk = PACKET_SIZE - 8
            for i in range(0, len(out), chunk):
                part = out[i:i + chunk]
                self.request.sendall(struct.pack(">BBHHBB", PKT_REPLY, 0, len(part) + 8, 0, 1, 0) + part)

    def wait_for_attention(self, seconds):
        self.request.settimeout(seconds)
        try:
            kind, _ = self.read_message()
            return kind == PKT_ATTENTION
        except socket.timeout:
            return False
        finally:
            self.request.settimeout(None)

    def encode_reply(self, reply, more):
        if "columns" in reply:
            cols = [Column(c, self.tds71) for c in reply["columns"]]
            out = bytes([TOKEN_COLMETADATA]) + struct.pack("<H", len(cols))
            out += b"".join(c.metadata() for c in cols)
            for row in reply.get("rows", []):
                out += bytes([TOKEN_ROW]) + b"".join(c.value(v) for c, v in zip(cols, row))
            return out + done(more | DONE_COUNT, len(reply.get("rows", [])))
        if "rowcount" in reply:
            return done(more | DONE_COUNT, reply["rowcount"], curcmd=0xC3)
        if "error" in reply:
            e = reply["error"]
            return (message(TOKEN_ERROR, e.get("number", 50000), e.get("state", 1), e.get("severity", 16),
                            e["message"], e.get("line", 1)) + done(more | DONE_ERROR))
        if "use" in reply:
            name, old = reply["use"], self.database
            self.database = name
            return (envchange(1, name, old) +
                    message(TOKEN_INFO, 5701, 1, 0, "Changed database context to '%s'." % name, 1) + done(more))
        if "info" in reply:
            m = reply["info"]
            return message(TOKEN_INFO, m.get("number", 0), m.get("state", 1), 0, m["message"],
                           m.get("line", 1)) + done(more)
        raise ValueError("unknown reply %r" % reply)

    @staticmethod
    def is_builtin(text):
        return bool(re.match(r"(?is)^\s*(set\s+textsize\s+\d+|use\s+\S+)\s*;?\s*$", text))

    def builtin_replies(self, text):
        if re.match(r"(?is)^\s*set\s+textsize\s+\d+\s*$", text):
            return []
        use = re.match(r"(?is)^\s*use\s+(\[(?:[^\]]|\]\])*\]|\S+)\s*;?\s*$", text)
        if use:
            name = use.group(1)
            if name.startswith("["):
                name = name[1:-1].replace("]]", "]")
            return [{"use": name}]
        return [{"error": {"number": 50000, "state": 1, "severity": 16, "line": 1,
                           "message": "Test server: no fixture rule for this batch: " + text[:200]}}]


KNOWN_REPLIES = ("columns", "rowcount", "error", "info", "use", "delay", "disconnect")


def check_replies(sql, replies, tds71):
    """Stops the server at start for a fixture rule it could not answer."""
    for reply in replies:
        if not any(key in reply for key in KNOWN_REPLIES):
            raise SystemExit("fixture: unknown reply %r for batch %r" % (reply, sql[:80]))
        if "columns" in reply:
            cols = [Column(c, tds71) for c in reply["columns"]]
            for c in cols:
                c.type_info()
            for row in reply.get("rows", []):
                if len(row) != len(cols):
                    raise SystemExit("fixture: a row of %d values for %d columns in batch %r"
                                     % (len(row), len(cols), sql[:80]))
                for c, v in zip(cols, row):
                    c.value(v)


def read_b_string(payload, offset_pos):
    offset, length = struct.unpack_from("<HH", payload, offset_pos)
    return payload[offset:offset + 2 * length]


def parse_login7(payload):
    def text(pos):
        return read_b_string(payload, pos).decode("utf-16-le", errors="replace")

    raw = bytearray(read_b_string(payload, 44))
    for i, b in enumerate(raw):
        b ^= 0xA5
        raw[i] = ((b << 4) & 0xF0) | (b >> 4)
    return {
        "tds_version": struct.unpack_from("<I", payload, 4)[0],
        "user": text(40),
        "password": bytes(raw).decode("utf-16-le", errors="replace"),
        "app": text(48),
        "database": text(68),
    }


def main():
    parser = argparse.ArgumentParser(description="TDS 7.0/7.1 test server")
    parser.add_argument("--fixture", required=True)
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    parser.add_argument("--tds", choices=["7.0", "7.1"])
    parser.add_argument("--reject", action="store_true")
    parser.add_argument("--login-delay", type=float, default=0.0)
    args = parser.parse_args()

    Session.settings = Settings(args)
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    socketserver.ThreadingTCPServer.daemon_threads = True
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Session)
    port = server.server_address[1]
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, args.port_file)
    print("PORT %d" % port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
