"""The panel as a screen reader meets it: over the desktop's accessibility bus (AT-SPI, read
with pyatspi), `vorn --demo` shows its home's controls by name, an answer asked for from the
ask field is readable in the tree and its words are told as a name change (a reader speaks an
answer as it comes without walking the tree) and once, as an alert, as it completes, a toggle
pressed through the bus turns in the app, a toast is told as an alert with its words as it
shows, and the words a card draws (the meeting card's time line, a proposal's result) are read
in the tree.

    python3 read_the_tree.py   (on a session bus with the accessibility bus up, the app running)

Every wait is for a condition, bounded generously; the first failure ends the run with a
message and status 1."""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BOUND = 90.0  # seconds; a loaded machine is slower, never wrong


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def pause(seconds):
    """Waits, handing the bus's events to their listeners meanwhile."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        left = end - time.monotonic()
        if left <= 0:
            return
        time.sleep(min(left, 0.02))


def wait_for(what, condition, bound=BOUND):
    print("waiting for " + what, flush=True)
    end = time.monotonic() + bound
    while time.monotonic() < end:
        try:
            found = condition()
        except Exception:  # the tree changes under us: look again
            found = None
        if found:
            return found
        pause(0.2)
    fail("timed out waiting for " + what)


def wait_for_quietly(condition, bound):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        try:
            if condition():
                return True
        except Exception:
            pass
        pause(0.2)
    return False


# The nodes the app said changed their names, as a screen reader is told.
renamed = []


def hear_rename(event):
    renamed.append(event.source)


# What the app said started to show: (role, name) of each, as a screen reader is told.
shown = []


def hear_showing(event):
    if not event.detail1:
        return
    try:
        shown.append((event.source.getRole(), event.source.name))
    except Exception:
        pass


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == "Vorn":
            return child
    return None


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def walk(node, depth=0, limit=60):
    """The showing nodes under node; a hidden one's children are not read (each read is a
    call over the bus)."""
    if node is None or depth > limit:
        return
    try:
        if depth > 0 and not showing(node):
            return
        count = node.childCount
    except Exception:
        return
    yield node
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, limit)


def find(root, test):
    for node in walk(root):
        try:
            if test(node):
                return node
        except Exception:
            continue
    return None


def texts(root):
    """Every name and text of the showing nodes."""
    out = []
    for node in walk(root):
        try:
            if not showing(node):
                continue
            if node.name:
                out.append(node.name)
            try:
                t = node.queryText()
                out.append(t.getText(0, t.characterCount))
            except NotImplementedError:
                pass
        except Exception:
            continue
    return out


def button(root, name):
    return find(root, lambda n: n.name == name and showing(n) and n.getRole() in (
        pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX))


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def home_shows(vorn):
    return button(vorn, "Settings") is not None


def back_home(vorn):
    for _ in range(3):
        if home_shows(vorn):
            return
        key("Escape")
        wait_for_quietly(lambda: home_shows(vorn), 3.0)
    wait_for("the home again", lambda: home_shows(vorn))


def act(node, names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return True
    return False


def main():
    pyatspi.Registry.registerEventListener(hear_rename, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(hear_showing, "object:state-changed:showing")
    vorn = wait_for("the application on the bus", app)
    # The home: its top row's controls by the names they show.
    for name in ("Settings", "Contacts"):
        wait_for("the home's " + name + " button", lambda: button(vorn, name))

    # A loop's Done through the bus: its toast is told as an alert carrying its words.
    card = wait_for("a loop card with a Done action", lambda: find(vorn, lambda n: showing(n) and n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                                                  and n.name.startswith("Tell Rosa where to ship the frames")))
    if not act(card, ("Done",)):
        fail("the loop card offers no Done action")
    wait_for("the toast told as an alert with its words (heard " + str(shown) + ")",
             lambda: any(role == pyatspi.ROLE_ALERT and name.startswith("Marked done") for role, name in shown))

    # The meeting card's time line is read in the tree.
    meeting = wait_for("the meeting's row", lambda: find(vorn, lambda n: showing(n) and n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                                         and "Call with Northwind" in n.name))
    if not act(meeting, ("Press", "press")):
        fail("the meeting's row offers no press action")
    time_line = re.compile(r"^\w+, .+ to .+, \d+ (min|hr)")
    wait_for("the meeting card's time line in the tree", lambda: any(time_line.match(t) for t in texts(vorn)))
    back_home(vorn)

    # A toggle pressed through the bus turns in the app: the loops column's "Today" shows and
    # hides today's calendar.
    today = wait_for("the Today toggle", lambda: button(vorn, "Today"))
    calendar_shown = lambda: find(vorn, lambda n: showing(n) and n.name.startswith("Today, "))
    was = calendar_shown() is not None
    checkable = today.getState().contains(pyatspi.STATE_CHECKABLE)
    checked = today.getState().contains(pyatspi.STATE_CHECKED)
    if not act(today, ("Press", "press", "Toggle", "toggle", "Activate", "click")):
        fail("the Today toggle offers no action")
    wait_for("the calendar to turn " + ("off" if was else "on"), lambda: (calendar_shown() is None) == was)
    if checkable:
        wait_for("the toggle's checked state to turn", lambda: today.getState().contains(pyatspi.STATE_CHECKED) != checked)

    # An answer's text is in the tree once asked for.
    field = wait_for("the ask field", lambda: find(vorn, lambda n: showing(n) and n.getRole() in (
        pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and n.getState().contains(pyatspi.STATE_EDITABLE)))
    question = "What should I do first today"
    field.queryComponent().grabFocus()
    before = set(texts(vorn))
    try:
        field.queryEditableText().setTextContents(question)
    except NotImplementedError:
        pass
    typed = lambda: question in " ".join(texts(vorn))
    if not wait_for_quietly(typed, 5.0):
        # A field without the editable text interface takes the words as keys.
        subprocess.run(["xdotool", "type", "--delay", "20", question], check=True)
    wait_for("the question in the field", typed)
    send = wait_for("the ask bar's enabled send button", lambda: find(vorn, lambda n: showing(n) and n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                                                      and n.name == "Send" and n.getState().contains(pyatspi.STATE_ENABLED)))
    heard_before = len(shown)
    if not act(send, ("Press", "press", "Activate", "click")):
        fail("the send button offers no press action")

    def answered():
        now = [t for t in texts(vorn) if t not in before and len(t) > 40 and question not in t and not t.startswith("You")]
        return now
    answer = wait_for("an answer's text in the tree", answered)
    print("answer: " + answer[0][:80], flush=True)

    # The answer's words were told as a name change of the text that shows them.
    def told():
        shown = set(answered())
        for node in renamed:
            try:
                if node.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT) and node.name in shown:
                    return True
            except Exception:
                continue
        return False
    wait_for("the answer's words told as a name change (heard " + str(len(renamed)) + " so far)", told)

    # As it completes, the new answer is told once as an alert carrying its words (the earlier
    # answers shown with it are not told again).
    def alerts():
        words = [" ".join(t.split()) for t in answered()]
        return [name for role, name in shown[heard_before:]
                if role == pyatspi.ROLE_ALERT and " ".join((name or "").split()) in words]
    wait_for("the answer told as an alert as it completes (heard " + str(shown[heard_before:]) + ")", alerts)
    # A second telling would follow at once: given a moment to come.
    if wait_for_quietly(lambda: len(alerts()) > 1, 2.0):
        fail("the answer was told " + str(len(alerts())) + " times")

    # A proposal's result is read in the tree once it is confirmed.
    field = wait_for("the conversation's field", lambda: find(vorn, lambda n: showing(n) and n.getRole() in (
        pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and n.getState().contains(pyatspi.STATE_EDITABLE)))
    field.queryComponent().grabFocus()
    move = "Move the design review"
    try:
        field.queryEditableText().setTextContents(move)
    except NotImplementedError:
        subprocess.run(["xdotool", "type", "--delay", "20", move], check=True)
    wait_for("the move in the field", lambda: move in " ".join(texts(vorn)))
    send = wait_for("the enabled send button", lambda: find(vorn, lambda n: showing(n) and n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                                            and n.name == "Send" and n.getState().contains(pyatspi.STATE_ENABLED)))
    if not act(send, ("Press", "press", "Activate", "click")):
        fail("the send button offers no press action")
    confirm = wait_for("the proposal's confirm button", lambda: button(vorn, "Confirm calendar change"))
    if not act(confirm, ("Press", "press")):
        fail("the confirm button offers no press action")
    wait_for("the proposal's result in the tree", lambda: any("Verified in Calendar." in t for t in texts(vorn)))

    print("ok", flush=True)


main()
