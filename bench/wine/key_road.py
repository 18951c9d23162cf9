#!/usr/bin/env python3
"""The road of each key typed into the program under Wine, from the bench's
own moments and Wine's log, in milliseconds (medians over the keys):

  WINEDEBUG=+timestamp,+event,+message wine_typing_bench Zuruvar.exe --subjects=zuruvar \
      --units=0 --trace --wine-log=wine.log 2> bench.log
  bench/wine/key_road.py bench.log wine.log

Wine's +timestamp reads the same clock as the bench's --trace lines
(CLOCK_MONOTONIC_RAW), to the millisecond. Phases of a key:
  to Wine      XTest's key until Wine reads its KeyPress from the X server
  to the view  the KeyPress until the box's window gets WM_KEYDOWN
  handlers     WM_KEYDOWN until the last of the key's messages (WM_KEYDOWN,
               WM_CHAR, WM_KEYUP) returns: the editor, the Change handler
  paint        the box's WM_PAINT, dispatched to returned
  to screen    the paint's end until the bench sees the row change (Wine
               copies the window's surface to the X server once the thread
               waits for messages again)
  count tick   the key until the count timer's WM_TIMER, then the count
               bar's frame painted
"""
import re
import statistics
import sys

KEY = re.compile(r"key (\d+) sent at ([\d.]+), row seen ([\d.]+) ms later")
LINE = re.compile(r"^(\d+\.\d+):[0-9a-f]+:trace:(\w+):(\w+) (.*)$")


def wine_events(path):
    events = []
    with open(path, errors="replace") as log:
        for line in log:
            match = LINE.match(line)
            if not match:
                continue
            ms = float(match.group(1)) * 1000
            text = match.group(4)
            if "KeyPress for" in text:
                events.append((ms, "keypress"))
                continue
            view = '"{ZuruvarTextVi}"' in text
            if view and "WM_KEYDOWN dispatched" in text:
                events.append((ms, "keydown"))
            elif view and re.search(r"WM_(KEYDOWN|CHAR|KEYUP) returned", text):
                events.append((ms, "key returned"))
            elif view and "WM_PAINT dispatched" in text:
                events.append((ms, "paint"))
            elif view and "WM_PAINT returned" in text:
                events.append((ms, "painted"))
            elif "[000c] WM_SETTEXT sent" in text:
                events.append((ms, "title"))
            elif '"{ZuruvarMessag}"' in text and "WM_TIMER dispatched" in text:
                events.append((ms, "timer"))
            elif '"{ZuruvarFrame}"' in text and "WM_PAINT returned" in text:
                events.append((ms, "bar painted"))
    return events


def first(events, kind, start, end):
    for ms, what in events:
        if start <= ms < end and what == kind:
            return ms
    return None


def last(events, kind, start, end):
    found = None
    for ms, what in events:
        if start <= ms < end and what == kind:
            found = ms
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    keys = []
    with open(sys.argv[1], errors="replace") as bench:
        for line in bench:
            match = KEY.search(line)
            if match:
                keys.append((float(match.group(2)), float(match.group(3))))
    events = wine_events(sys.argv[2])
    phases = {name: [] for name in
              ("to Wine", "to the view", "handlers", "paint", "to screen", "count tick",
               "count bar paint", "row seen")}
    titles = 0
    for i, (sent, seen) in enumerate(keys):
        end = keys[i + 1][0] if i + 1 < len(keys) else float("inf")
        # Wine's clock has whole milliseconds.
        press = first(events, "keypress", sent - 1, end)
        down = first(events, "keydown", sent - 1, end)
        painted_at = first(events, "painted", sent - 1, end)
        if None in (press, down, painted_at):
            continue
        paint = last(events, "paint", sent - 1, painted_at + 0.5)
        handled = last(events, "key returned", down, paint + 0.5)
        timer = first(events, "timer", sent - 1, end)
        bar = first(events, "bar painted", timer, end) if timer else None
        titles += first(events, "title", down, paint + 0.5) is not None
        phases["to Wine"].append(press - sent)
        phases["to the view"].append(down - press)
        phases["handlers"].append((handled or paint) - down)
        phases["paint"].append(painted_at - paint)
        phases["to screen"].append(sent + seen - painted_at)
        phases["row seen"].append(seen)
        if timer:
            phases["count tick"].append(timer - sent)
        if timer and bar:
            phases["count bar paint"].append(bar - timer)
    print(f"{len(phases['row seen'])} keys, {titles} of them retitled the window")
    print("| phase | median ms | range ms |")
    print("|---|---|---|")
    for name, values in phases.items():
        if values:
            print(f"| {name} | {statistics.median(values):.1f} | "
                  f"{min(values):.1f} to {max(values):.1f} |")


if __name__ == "__main__":
    main()
