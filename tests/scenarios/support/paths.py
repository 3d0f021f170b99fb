"""Where the scenario tests find the source tree, the stage, the test bed's programs and their
own work folder. ctest passes these in the environment; run by hand, they follow the tree."""

import os
from pathlib import Path

SOURCE_DIR = Path(os.environ.get("PROJECT_SOURCE_DIR") or Path(__file__).resolve().parents[3])
BUILD_DIR = SOURCE_DIR / "build"
STAGE_DIR = Path(os.environ.get("STAGE_DIR") or BUILD_DIR / "stage")
# The driver, its test window and the other test-only Windows programs.
TESTBED_DIR = Path(os.environ.get("SCENARIO_TESTBED_DIR") or BUILD_DIR / "win32" / "testbed")
# Every test module's seats, logs and stage copies, under a folder named after the module.
WORK_DIR = Path(os.environ.get("SCENARIO_WORK_DIR") or BUILD_DIR / "scenarios")
# Screenshots meant to be looked at (by people and by the README).
SCREENSHOTS_DIR = BUILD_DIR / "screenshots"
# The settled prefix each seat copies; testbed.sh makes it once.
SEAT_TEMPLATE = Path(os.environ.get("SCENARIO_SEAT_TEMPLATE") or BUILD_DIR / "wine-seat-template")
TESTBED_SCRIPT = SOURCE_DIR / "tools" / "wine" / "testbed.sh"
DRIVER_DIR = SOURCE_DIR / "tools" / "driver"
SERVICESIM = SOURCE_DIR / "tools" / "servicesim" / "servicesim.py"
PYTHON = "/usr/bin/python3"
