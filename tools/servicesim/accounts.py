"""The sample service's account list: DIR/accounts.json maps each account name to the MD5 digest
of its password (32 lower-case hexadecimal digits); plain passwords are never kept."""

import hmac
import json
import os

OK = "ok"
UNKNOWN = "unknown"
WRONG_PASSWORD = "wrong-password"


class Accounts:
    def __init__(self, root):
        self.path = os.path.join(root, "accounts.json")

    def _load(self):
        # Read at every check so accounts added while the service runs count at once.
        try:
            with open(self.path, encoding="utf-8") as source:
                table = json.load(source)
        except (OSError, json.JSONDecodeError):
            return {}
        return table if isinstance(table, dict) else {}

    def check(self, name, digest):
        table = self._load()
        if name not in table:
            return UNKNOWN
        expected = str(table[name]).lower()
        same = hmac.compare_digest(expected.encode("utf-8"), digest.lower().encode("utf-8"))
        return OK if same else WRONG_PASSWORD

    def add(self, name, digest):
        """Adds or replaces an account (for set-up and tests)."""
        table = self._load()
        table[name] = digest.lower()
        with open(self.path, "w", encoding="utf-8") as out:
            json.dump(table, out, ensure_ascii=False, indent=1)
