"""What a screen reader reads of a program: a private accessibility bus (a D-Bus session
bus and at-spi-bus-launcher, which starts the accessibility bus and its registry), and the
program's tree and events read from it through pyatspi, as Orca reads them.

Import `pyatspi` only after AccessibilityBus.start(): libatspi finds its bus through the
environment this sets.
"""

import os
import time

from children import start_child, stop_child
from waiting import wait_until

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def _descendants(pid):
    """The process ids below `pid`, children first, read from /proc."""
    found = []
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return found
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/children", encoding="ascii") as f:
                children = [int(word) for word in f.read().split()]
        except FileNotFoundError:
            continue
        for child in children:
            found.append(child)
            found += _descendants(child)
    return found


def _end_pid(pid, grace=5.0):
    """Ends a process that is not our child (it belongs to the launcher) by its id."""
    try:
        os.kill(pid, 15)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        if not os.path.exists(f"/proc/{pid}") or _is_zombie(pid):
            return
        time.sleep(0.05)
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass


def _is_zombie(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (FileNotFoundError, IndexError):
        return True


class AccessibilityBus:
    """A D-Bus session bus of its own and the accessibility bus on it, for one display.
    The program started with environment() reports to it; every process is ended by its
    id in stop()."""

    def __init__(self, workspace, display):
        self.workspace = workspace
        self.display = display
        self.session = None
        self.launcher = None
        self.address = None

    def start(self, timeout=15):
        read_end, write_end = os.pipe()
        try:
            with open(os.path.join(self.workspace, "dbus.log"), "wb") as log:
                self.session = start_child(
                    ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                     f"--print-address={write_end}"],
                    stdout=log, stderr=log, pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            self.address = self._read_line(read_end, timeout)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        env = dict(os.environ, DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self.address)
        with open(os.path.join(self.workspace, "at-spi.log"), "wb") as log:
            self.launcher = start_child([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                        stdout=log, stderr=log)
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        wait_until(self._bus_answers, timeout, "the accessibility bus to start")
        self._set_screen_reader_on()

    @staticmethod
    def _read_line(fd, timeout):
        deadline = time.monotonic() + timeout
        text = b""
        while not text.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise RuntimeError("dbus-daemon gave no address")
            chunk = os.read(fd, 256)
            if not chunk:
                raise RuntimeError("dbus-daemon ended before giving its address")
            text += chunk
        return text.decode().strip()

    def _bus_proxy(self):
        import dbus
        return dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")

    def _bus_answers(self):
        import dbus
        try:
            return bool(self._bus_proxy().GetAddress(dbus_interface="org.a11y.Bus"))
        except dbus.exceptions.DBusException:
            return False

    def _set_screen_reader_on(self):
        # What Orca does when it starts: programs read this and turn their bridge on.
        import dbus
        self._bus_proxy().Set("org.a11y.Status", "ScreenReaderEnabled", dbus.Boolean(True),
                              dbus_interface="org.freedesktop.DBus.Properties")

    def environment(self):
        """What a program needs in its environment to report to this bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "DISPLAY": self.display}

    def stop(self):
        for process in (self.launcher, self.session):
            if process is None:
                continue
            below = _descendants(process.pid)
            stop_child(process)
            for pid in reversed(below):
                _end_pid(pid)
        self.launcher = self.session = None


# --- Reading the tree ---------------------------------------------------------------------

def pump(seconds=0.0):
    """Lets libatspi take in what the bus brought (events, answers) for `seconds`."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def application(pid, timeout=15):
    """The accessible application of the process `pid`, once it shows a window."""
    import pyatspi

    def found():
        pump()
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application going away while we look
                continue
        return None

    return wait_until(found, timeout, f"process {pid} on the accessibility bus")


def description(node):
    """The description as the program gives it now: libatspi keeps what it read last
    unless told of the change, which it is only while someone listens for it."""
    node.clear_cache()
    return node.description


def states(node):
    import pyatspi
    node.clear_cache()
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def walk(node):
    """Every node below `node`, depth first, `node` first."""
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, showing=None):
    """The nodes below root with the role name ("push button") and, if given, the name."""
    return [node for node in walk(root) if node.getRoleName() == role and
            (name is None or node.name == name) and
            (showing is None or ("showing" in states(node)) == showing)]


def find_one(root, role, name=None, timeout=5):
    """The one node with that role and name; waits for it to appear."""
    def one():
        pump()
        nodes = find(root, role, name)
        return nodes[0] if len(nodes) == 1 else None
    return wait_until(one, timeout, f"one {role} named {name!r}")


def labelled_by(node):
    """The names of the labels a screen reader reads for `node` (its LABELLED_BY targets)."""
    import pyatspi
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def key_binding(node):
    """The keys an item's action names, "" when it names none."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions > 0 else ""


def menu_texts(app):
    """Every menu item of the application's menu bar as (menu, item, keys), read through
    the tree as a screen reader reads them: the texts a translation test compares."""
    items = []
    for bar in find(app, "menu bar"):
        for title in range(bar.childCount):
            menu = bar.getChildAtIndex(title)
            if menu is None or menu.getRoleName() != "menu item":
                continue
            for entry in walk(menu):
                if entry is menu or entry.getRoleName() != "menu item":
                    continue
                items.append((menu.name, entry.name, key_binding(entry)))
    return items


class EventLog:
    """The events of some kinds from one application, in the order they came."""

    def __init__(self, pid, kinds):
        import pyatspi
        self.pid = pid
        self.kinds = kinds
        self.events = []
        pyatspi.Registry.registerEventListener(self._take, *kinds)

    def _take(self, event):
        try:
            if event.host_application.get_process_id() != self.pid:
                return
            self.events.append((event.type, event.source.name,
                                event.source.getRoleName(), event.detail1,
                                event.any_data))
        except Exception:  # a source gone before we read it
            pass

    def clear(self):
        pump()
        self.events.clear()

    def close(self):
        import pyatspi
        pyatspi.Registry.deregisterEventListener(self._take, *self.kinds)
