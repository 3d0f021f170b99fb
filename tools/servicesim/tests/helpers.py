"""Shared set-up of the sample service's tests: the module folder on the path and the test-only
sample account."""

import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A test-only account, created by the tests in a temporary store; never a real one.
TEST_USER = "tester"
TEST_PASSWORD = "test-only-password"
TEST_DIGEST = hashlib.md5(TEST_PASSWORD.encode("ascii")).hexdigest()
