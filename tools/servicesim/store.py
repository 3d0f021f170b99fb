"""The sample service's persistent store: every accepted publish in a folder of its own under
DIR/avatars/<number>/ as avatar.json, the decoded avatar without the request's password
digests (the raw request is not kept)."""

import json
import os
import threading

AVATAR_FIELDS = ("user", "direction", "backdrop1", "backdrop2", "colour", "items", "accessory", "chat",
                 "nickname", "signature", "third_text", "list608", "list609", "publish_type", "language")
# What a load reply gives back, so an avatar loaded and published again stores these alike.
OUTFIT_FIELDS = ("direction", "backdrop1", "backdrop2", "colour", "items", "accessory", "chat")


def outfit_of(avatar):
    """The stored avatar's outfit and chat fields, for comparing two avatars."""
    return {field: avatar[field] for field in OUTFIT_FIELDS}


class AvatarStore:
    def __init__(self, root):
        self.root = os.path.join(root, "avatars")
        os.makedirs(self.root, exist_ok=True)
        self._lock = threading.Lock()

    def _numbers(self):
        return [int(name) for name in os.listdir(self.root) if name.isdigit()]

    def add(self, request):
        """Stores a decoded publish request and returns its new avatar number (1, 2, ...)."""
        avatar = {field: request[field] for field in AVATAR_FIELDS}
        with self._lock:
            number = max(self._numbers(), default=0) + 1
            folder = os.path.join(self.root, str(number))
            os.makedirs(folder)
            with open(os.path.join(folder, "avatar.json.tmp"), "w", encoding="utf-8") as out:
                json.dump(avatar, out, ensure_ascii=False, indent=1)
            os.replace(os.path.join(folder, "avatar.json.tmp"), os.path.join(folder, "avatar.json"))
        return number

    def get(self, number):
        """The stored avatar, or None when there is none under that number.
        Raises ValueError when its file is unreadable."""
        if number <= 0:
            return None
        path = os.path.join(self.root, str(number), "avatar.json")
        if not os.path.isfile(path):
            return None
        try:
            with open(path, encoding="utf-8") as source:
                return json.load(source)
        except (OSError, json.JSONDecodeError) as error:
            raise ValueError("avatar %d unreadable: %s" % (number, error)) from error
