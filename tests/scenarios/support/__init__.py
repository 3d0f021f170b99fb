"""Helpers of the scenario tests: seats (a display, a prefix and a stage of their own), waiting
on files and log lines, the diagnostics log, and the peers (sample service, Skype simulator)."""
