#!/usr/bin/env python3
"""The live view as a screen reader reads it.

Starts a session bus (whose activation brings up the desktop's accessibility
bus and its registry) and a virtual X server, then the tool with the
simulated unit (talvo-live-view-probe, given as the first argument) with
Qt's accessibility bridge on. Once the probe has opened the link and shown
"T.Real", reads over the accessibility bus, as a screen reader does: each
digit display's name (its caption) and text, each lamp's role, checked state
and text; then has the unit's counter change and waits for the display's
text-changed event and its new text.

Every wait polls for its condition with a generous deadline, so a busy
machine only makes the test slower. Anything missing (Xvfb, dbus, the
accessibility bus, the bus client) fails the test.
"""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE_S = 120  # for each wait; an idle machine needs a second or two
failures = []


def check(condition, what):
    print(("ok     " if condition else "FAILED ") + what, flush=True)
    if not condition:
        failures.append(what)


def start_session_bus(env):
    bus = subprocess.Popen(
        ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
        stdout=subprocess.PIPE, env=env, start_new_session=True, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise RuntimeError("the session bus did not start")
    return bus, address


def start_x_server(env):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), env=env, start_new_session=True,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    ready, _, _ = select.select([read_end], [], [], DEADLINE_S)
    while ready:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
        if number.endswith(b"\n"):
            break
    os.close(read_end)
    if not number.strip():
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.decode().strip()


def stop(process):
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def main():
    probe_path = sys.argv[1]
    scratch = tempfile.TemporaryDirectory()
    env = dict(os.environ)
    env["XDG_RUNTIME_DIR"] = scratch.name
    env["HOME"] = scratch.name
    env.pop("AT_SPI_BUS_ADDRESS", None)
    bus = server = probe = None
    try:
        bus, address = start_session_bus(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        server, display = start_x_server(env)
        env["DISPLAY"] = display
        # The bus client reads its buses from the environment when imported.
        os.environ.update({k: env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY",
                                                "XDG_RUNTIME_DIR", "HOME")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        from gi.repository import GLib

        context = GLib.MainContext.default()

        def pump_until(condition, what):
            end = time.monotonic() + DEADLINE_S
            while time.monotonic() < end:
                while context.iteration(False):
                    pass
                if condition():
                    return True
                time.sleep(0.02)
            check(False, what + " (not within %d s)" % DEADLINE_S)
            return False

        # Listening before the tool starts: its bridge learns of the listener
        # when it registers, with no race.
        changes = []

        def on_text_changed(event):
            try:
                changes.append((event.source.name, event.type, event.any_data,
                                event.source.queryText().getText(0, -1)))
            except Exception as error:  # an object gone meanwhile
                changes.append((None, event.type, str(error), None))

        pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed")

        probe_env = dict(env)
        probe_env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                          "QT_ACCESSIBILITY": "1"})
        started = time.monotonic()
        probe = subprocess.Popen([probe_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 env=probe_env, start_new_session=True, text=True, bufsize=1,
                                 cwd=os.path.dirname(probe_path))
        lines = []

        def line_came(expected):
            def came():
                if expected in lines:
                    return True
                if probe.poll() is not None:
                    raise RuntimeError("the probe ended (status %s)" % probe.returncode)
                ready, _, _ = select.select([probe.stdout], [], [], 0)
                if ready:
                    lines.append(probe.stdout.readline().strip())
                return expected in lines
            return came

        if not pump_until(line_came("ready"), "the tool opened the link and shows T.Real"):
            return
        check(True, "the tool opened the link and shows T.Real (%.1f s)" % (time.monotonic() - started))

        def tool_app():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.get_process_id() == probe.pid:
                    return app
            return None

        if not pump_until(lambda: tool_app() is not None, "the tool is on the accessibility bus"):
            return

        def on_show(app):
            # What is on show, by role and name: hidden pages and tabs are
            # left out as a screen reader's review leaves them.
            found, queue = {}, [app[i] for i in range(app.childCount)]
            while queue:
                node = queue.pop()
                if node is None or not node.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                found.setdefault((node.getRoleName(), node.name), []).append(node)
                queue.extend(node[i] for i in range(node.childCount))
            return found

        def text_of(node):
            return node.queryText().getText(0, -1)

        def display_named(shown, name):
            # The display is the one of that name whose text is not the name
            # (its caption label shares the name and the role).
            for node in shown.get(("label", name), []):
                if text_of(node) != name:
                    return node
            return None

        shown = {}

        def counter_shown():
            shown.clear()
            shown.update(on_show(tool_app()))
            return display_named(shown, "Agua") is not None

        if not pump_until(counter_shown, "the display named after counter 0 (\"Agua\")"):
            return
        check(True, "the live view is on the bus (%.1f s)" % (time.monotonic() - started))
        counter = display_named(shown, "Agua")
        check(text_of(counter) == " 7", "counter 0 reads \" 7\" (read %r)" % text_of(counter))
        flow = display_named(shown, "Caudal A")
        check(flow is not None and text_of(flow) == " 1.5",
              "flow 0 reads \" 1.5\" (read %r)" % (flow and text_of(flow)))
        lamps = {name: nodes[0] for (role, name), nodes in shown.items() if role == "check box"}
        for name, lit in (("I0", True), ("I1", False), ("I2", True), ("UPS", True), ("F0", False)):
            lamp = lamps.get(name)
            if lamp is None:
                check(False, "lamp %s is a check box on the bus" % name)
                continue
            states = lamp.getState()
            checked = states.contains(pyatspi.STATE_CHECKED)
            check(checked == lit and text_of(lamp) == ("Encendido" if lit else "Apagado"),
                  "lamp %s is %s and reads %r" % (name, "checked" if checked else "unchecked",
                                                 text_of(lamp)))
            check(not states.contains(pyatspi.STATE_EDITABLE), "lamp %s is read-only" % name)

        # A value that changes: the next poll reads it, the next refresh shows
        # it, and the screen reader hears of it.
        changes.clear()
        probe.stdin.write("count 11\n")
        probe.stdin.flush()
        heard = lambda: any(c[0] == "Agua" and c[1].startswith("object:text-changed:insert")
                            and c[2] == " 11" for c in changes)
        if pump_until(heard, "the text-changed event of counter 0 with \" 11\""):
            check(True, "the text-changed event of counter 0 came with \" 11\"")
        check(text_of(counter) == " 11", "counter 0 now reads \" 11\" (read %r)" % text_of(counter))
        check(counter.name == "Agua", "its name is still its caption")
        print("bus test: %.1f s from the tool's start" % (time.monotonic() - started), flush=True)
    except Exception as error:
        check(False, "the bus test ran: %r" % error)
    finally:
        if probe is not None and probe.poll() is None:
            try:
                probe.stdin.close()
                probe.wait(timeout=10)
            except Exception:
                pass
        stop(probe)
        stop(server)
        stop(bus)
        scratch.cleanup()
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
