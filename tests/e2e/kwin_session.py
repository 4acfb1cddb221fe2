#!/usr/bin/python3
"""Talks to a KWin compositor run for a test (tests/e2e/wayland_lib.sh), the way a desktop's
own tools do:
  screenshot OUT.ppm W H   the screen as the compositor composes it (ScreenShot2 over D-Bus)
  windows                  the managed windows, bottom of the stack first, one line each:
                           stack|caption|pid|x,y,w,h|transient-for caption|active|client x,y,w,h
                           (the first rectangle the frame's, the last the client area's)
                           (a KWin script run over D-Bus; its lines come out in KWin's log)
  locate SHOT.ppm PART.ppm where a picture (PART, e.g. strips of the photograph) lies in the
                           screenshot pixel for pixel: prints "x y" of its top-left corner
  move X Y [X Y ...]       the pointer to screen position X, Y, then to the next ones, as a
                           pointer moves in steps (same protocol as click)
  click X Y                a left click at screen position X, Y through KWin's fake-input
                           Wayland protocol (as a remote-input tool sends it)
  drag X1 Y1 X2 Y2         the left button pressed at X1, Y1, the pointer moved in steps to
                           X2, Y2, the button released there
Needs DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, WAYLAND_DISPLAY and, for windows, KWIN_LOG."""
import os
import socket
import struct
import sys
import tempfile
import threading
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def fail(message):
    print("kwin_session: " + message, file=sys.stderr)
    sys.exit(1)


def bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def screenshot(out, width, height):
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    # KWin writes the picture while the call is still open: read it meanwhile, or a full pipe
    # would hold both sides.
    data = bytearray()

    def drain():
        with os.fdopen(read_end, "rb") as pipe:
            while True:
                chunk = pipe.read(1 << 20)
                if not chunk:
                    break
                data.extend(chunk)

    reader = threading.Thread(target=drain)
    reader.start()
    reply, _ = bus().call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
        GLib.Variant("(iiuua{sv}h)", (0, 0, width, height, {"native-resolution": GLib.Variant("b", True)}, index)),
        GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 20000, fds, None)
    info = reply.unpack()[0]
    del fds  # our copy of the write end: the reader sees the end once KWin closes its own
    reader.join(20)
    if reader.is_alive():
        fail("the screenshot never finished")
    w, h, stride, fmt = info["width"], info["height"], info["stride"], info["format"]
    # QImage formats 4, 5 and 6 (RGB32, ARGB32, ARGB32 premultiplied): one 32-bit word per
    # pixel, blue, green, red, alpha in memory on this little-endian machine.
    if fmt not in (4, 5, 6):
        fail(f"unexpected image format {fmt}")
    if len(data) < stride * h:
        fail(f"short screenshot: {len(data)} bytes for {w}x{h}, stride {stride}")
    rgb = bytearray(w * h * 3)
    for y in range(h):
        row = data[y * stride:y * stride + w * 4]
        rgb[y * w * 3:(y + 1) * w * 3:3] = row[2::4]
        rgb[y * w * 3 + 1:(y + 1) * w * 3:3] = row[1::4]
        rgb[y * w * 3 + 2:(y + 1) * w * 3:3] = row[0::4]
    with open(out, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        f.write(rgb)


SCRIPT = r"""
var ws = workspace.clientList();
for (var i = 0; i < ws.length; ++i) {
    var c = ws[i], f = c.frameGeometry, g = c.bufferGeometry;
    print("WIN@MARK@|" + c.stackingOrder + "|" + c.caption + "|" + c.pid + "|" + f.x + "," + f.y + "," +
          f.width + "," + f.height + "|" + (c.transientFor ? c.transientFor.caption : "") + "|" + c.active +
          "|" + g.x + "," + g.y + "," + g.width + "," + g.height);
}
"""


def windows():
    log = os.environ["KWIN_LOG"]
    mark = "%d-%d" % (os.getpid(), time.monotonic_ns())
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as f:
        f.write(SCRIPT.replace("@MARK@", mark))
        path = f.name
    name = "morvex-e2e-" + mark
    connection = bus()
    call = lambda path_, iface, method, args, reply: connection.call_sync(  # noqa: E731
        "org.kde.KWin", path_, iface, method, args, reply, Gio.DBusCallFlags.NONE, 10000, None)
    try:
        script_id = call("/Scripting", "org.kde.kwin.Scripting", "loadScript", GLib.Variant("(ss)", (path, name)),
                         GLib.VariantType("(i)")).unpack()[0]
        # KWin 5.27 puts a loaded script at /<id>; later versions at /Scripting/Script<id>.
        for script_path in ("/Scripting/Script%d" % script_id, "/%d" % script_id):
            try:
                call(script_path, "org.kde.kwin.Script", "run", None, None)
                break
            except GLib.Error:
                continue
        else:
            fail("the window-listing script did not run")
        prefix = "WIN" + mark + "|"
        end = time.monotonic() + 5
        lines = []
        while time.monotonic() < end:
            with open(log, errors="replace") as f:
                lines = [line.split(prefix, 1)[1].rstrip("\n") for line in f if prefix in line]
            if lines:
                time.sleep(0.2)  # every line of one run is written together; let it finish
                with open(log, errors="replace") as f:
                    lines = [line.split(prefix, 1)[1].rstrip("\n") for line in f if prefix in line]
                break
            time.sleep(0.1)
        for line in sorted(lines, key=lambda l: int(l.split("|", 1)[0])):
            print(line)
    finally:
        try:
            call("/Scripting", "org.kde.kwin.Scripting", "unloadScript", GLib.Variant("(s)", (name,)), None)
        except GLib.Error:
            pass
        os.unlink(path)


class Wayland:
    """The few requests of the Wayland wire protocol a fake-input click needs."""

    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", obj, ((8 + len(payload)) << 16) | opcode) + payload)

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    def events(self):
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("<I", self.buffer, 4)[0] >> 16):
                chunk = self.sock.recv(65536)
                if not chunk:
                    fail("the compositor closed the connection")
                self.buffer += chunk
            obj, word = struct.unpack_from("<II", self.buffer)
            size = word >> 16
            yield obj, word & 0xFFFF, self.buffer[8:size]
            self.buffer = self.buffer[size:]

    def roundtrip(self, on_event=None):
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        for obj, opcode, payload in self.events():
            if obj == 1 and opcode == 0:  # wl_display.error
                fail("protocol error: %r" % payload)
            if obj == callback and opcode == 0:
                return
            if on_event:
                on_event(obj, opcode, payload)


def fake_input():
    """Binds KWin's fake input; returns the connection and the object's id."""
    wl = Wayland()
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    found = {}

    def on_global(obj, opcode, payload):
        if obj == registry and opcode == 0:
            name, length = struct.unpack_from("<II", payload)
            interface = payload[8:8 + length - 1].decode()
            version = struct.unpack_from("<I", payload, 8 + length + (-length % 4))[0]
            found[interface] = (name, version)

    wl.roundtrip(on_global)
    if "org_kde_kwin_fake_input" not in found:
        fail("the compositor offers no fake input (is KWIN_WAYLAND_NO_PERMISSION_CHECKS set?)")
    name, version = found["org_kde_kwin_fake_input"]
    if version < 3:
        fail("fake input version %d has no absolute pointer motion" % version)
    fake = wl.new_id()
    wl.send(registry, 0, struct.pack("<I", name) + Wayland.string("org_kde_kwin_fake_input") +
            struct.pack("<II", min(version, 4), fake))
    wl.send(fake, 0, Wayland.string("morvex e2e") + Wayland.string("end-to-end test input"))  # authenticate
    wl.roundtrip()  # KWin adds the device while handling these; events before that could be lost
    time.sleep(0.1)
    return wl, fake


def move(wl, fake, x, y):
    fixed = lambda v: struct.pack("<i", int(round(v * 256)))  # noqa: E731
    wl.send(fake, 9, fixed(x) + fixed(y))  # pointer_motion_absolute
    wl.roundtrip()


BTN_LEFT = 0x110


def button(wl, fake, pressed):
    wl.send(fake, 2, struct.pack("<II", BTN_LEFT, 1 if pressed else 0))  # button
    wl.roundtrip()


def click(x, y):
    wl, fake = fake_input()
    move(wl, fake, x, y)
    time.sleep(0.1)
    button(wl, fake, True)
    time.sleep(0.05)
    button(wl, fake, False)


def drag(x1, y1, x2, y2, steps=10):
    wl, fake = fake_input()
    move(wl, fake, x1, y1)
    time.sleep(0.1)
    button(wl, fake, True)
    time.sleep(0.2)  # the program asks the compositor to move its window on the press
    for i in range(1, steps + 1):
        move(wl, fake, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
        time.sleep(0.03)
    time.sleep(0.1)
    button(wl, fake, False)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        fail(path + " is not an 8-bit PPM")
    return int(fields[1]), int(fields[2]), fields[4]


def locate(shot_path, part_path):
    sw, sh, shot = read_ppm(shot_path)
    pw, ph, part = read_ppm(part_path)
    first = part[:pw * 3]
    for y in range(sh - ph + 1):
        row = shot[y * sw * 3:(y + 1) * sw * 3]
        at = row.find(first)
        while at >= 0:
            x = at // 3
            if at % 3 == 0 and x + pw <= sw and all(
                    shot[((y + r) * sw + x) * 3:((y + r) * sw + x + pw) * 3] == part[r * pw * 3:(r + 1) * pw * 3]
                    for r in range(ph)):
                print(x, y)
                return
            at = row.find(first, at + 1)
    fail("%s is not on the screen" % part_path)


def main():
    if len(sys.argv) < 2:
        fail(__doc__)
    command = sys.argv[1]
    if command == "screenshot" and len(sys.argv) == 5:
        screenshot(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif command == "locate" and len(sys.argv) == 4:
        locate(sys.argv[2], sys.argv[3])
    elif command == "windows":
        windows()
    elif command == "move" and len(sys.argv) >= 4 and len(sys.argv) % 2 == 0:
        wl, fake = fake_input()
        for i in range(2, len(sys.argv), 2):
            move(wl, fake, float(sys.argv[i]), float(sys.argv[i + 1]))
            time.sleep(0.05)
    elif command == "click" and len(sys.argv) == 4:
        click(float(sys.argv[2]), float(sys.argv[3]))
    elif command == "drag" and len(sys.argv) == 6:
        drag(*(float(v) for v in sys.argv[2:6]))
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
