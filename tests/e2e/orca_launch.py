#!/usr/bin/python3
"""Starts the Orca screen reader with its debug log written line by line.

Orca opens its --debug-file with full buffering and does not flush it, so a test reading the
log while Orca runs would see nothing; this runs Orca's own launcher with that file opened
line-buffered. Usage: orca_launch.py LOGFILE [orca options...]"""
import builtins
import importlib.machinery
import importlib.util
import os
import sys

log = sys.argv[1]
sys.argv = ["orca", "--debug-file", log] + sys.argv[2:]
loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
module_info = importlib.util.spec_from_loader("orca_launcher", loader)
launcher = importlib.util.module_from_spec(module_info)
loader.exec_module(launcher)


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return builtins.open(file, mode, buffering=1)
    return builtins.open(file, mode, *args, **kwargs)


launcher.open = line_buffered_open

_all_orcas = launcher.otherOrcas


def orcas_in_this_session():
    """Orca refuses to start while any other Orca of this user runs anywhere on the machine;
    the test's Orca runs on a private session bus, so only an Orca on the same bus counts (a
    desktop's own screen reader, or another test's, is no obstacle)."""
    bus = os.environ.get("DBUS_SESSION_BUS_ADDRESS", "").encode()
    same = []
    for pid in _all_orcas():
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            continue
        if b"DBUS_SESSION_BUS_ADDRESS=" + bus in variables:
            same.append(pid)
    return same


launcher.otherOrcas = orcas_in_this_session
sys.exit(launcher.main())
