"""Reading the diagnostics log the programs write (framework/io/DiagnosticsLog.h): one line per
message dialog, page or other event, `<program> <event> <key>=<value> ...`, percent-escaped."""

from urllib.parse import unquote

from .waiting import LogFile, wait_until

VARIABLE = "AVATAR_DIAGNOSTICS_LOG"


class Entry:
    def __init__(self, program, event, fields):
        self.program = program
        self.event = event
        self.fields = fields

    def __getitem__(self, key):
        return self.fields[key]

    def get(self, key, default=None):
        return self.fields.get(key, default)

    def matches(self, event, program=None, **fields):
        if self.event != event or (program is not None and self.program != program):
            return False
        return all(self.fields.get(key) == str(value) for key, value in fields.items())

    def __repr__(self):
        return "Entry(%s %s %r)" % (self.program, self.event, self.fields)


def parse_line(line):
    words = line.split(" ")
    fields = {}
    for word in words[2:]:
        key, _, value = word.partition("=")
        fields[unquote(key)] = unquote(value)
    return Entry(unquote(words[0]), unquote(words[1]) if len(words) > 1 else "", fields)


class DiagnosticsLog:
    """The log of one seat (or one program). `mark()` and `after=` as in LogFile."""

    def __init__(self, path):
        self.file = LogFile(path)
        self.path = self.file.path

    def mark(self):
        return self.file.mark()

    def entries(self, after=0):
        return [parse_line(line) for line in self.file.lines(after) if line]

    def find(self, event, program=None, after=0, **fields):
        """Every entry so far with that event (and program, and field values, compared as text)."""
        return [e for e in self.entries(after) if e.matches(event, program, **fields)]

    def wait_for(self, event, program=None, after=0, timeout=10.0, **fields):
        """The first entry after `after` that matches, waiting up to `timeout` seconds."""
        described = " ".join([event] + ["%s=%s" % item for item in fields.items()])
        return wait_until(lambda: next(iter(self.find(event, program, after, **fields)), None), timeout,
                          "diagnostics entry '%s' in %s" % (described, self.path))

    def wait_count(self, count, event, program=None, after=0, timeout=10.0, **fields):
        """The first `count` matching entries after `after`."""
        def enough():
            found = self.find(event, program, after, **fields)
            return found[:count] if len(found) >= count else None

        return wait_until(enough, timeout, "%d diagnostics entries '%s' in %s" % (count, event, self.path))
