#!/usr/bin/env python3
"""Writes docs/balance.md and its charts from the record of a bot run (apiary --bot --bot-record).

    python3 scripts/balance_report.py RECORD.json [--before BEFORE.json] [--out docs]

BEFORE is the record of a run on the content as it was before tuning; its milestones fill the table's
"before" column. The charts are PNG files in OUT/balance/.
"""

import argparse
import json
import os

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

GOALS = [
    # (what, milestone or measure, most seconds of play)
    ("a first reward within 10 s", "first reward", 10),
    ("a first storage within 3 minutes", "first storage unlocked", 180),
    ("zone 3 within the first hour", "zone 3 unlocked", 3600),
]
WEEK = 7 * 24 * 3600


def clock(seconds):
    if seconds is None:
        return "not reached"
    seconds = int(round(seconds))
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"{h}:{m:02d}:{s:02d}"


def milestones(record):
    return {m["name"]: m["played"] for m in record["milestones"]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--before")
    parser.add_argument("--out", default="docs")
    args = parser.parse_args()

    with open(args.record) as f:
        record = json.load(f)
    before = None
    if args.before and os.path.exists(args.before):
        with open(args.before) as f:
            before = json.load(f)
    charts = os.path.join(args.out, "balance")
    os.makedirs(charts, exist_ok=True)
    after_ms = milestones(record)
    before_ms = milestones(before) if before else {}
    hours = record["played"] / 3600

    # Income per zone over the play time.
    fig, ax = plt.subplots(figsize=(9, 4.5))
    zones = sorted({z for s in record["income"] for z in s["income"]}, key=int)
    for zone in zones:
        xs = [s["played"] / 3600 for s in record["income"] if zone in s["income"]]
        ys = [max(s["income"][zone], 1e-3) for s in record["income"] if zone in s["income"]]
        ax.plot(xs, ys, label=f"zone {zone}")
    ax.set_yscale("log")
    ax.set_xscale("symlog", linthresh=1)  # the first hours, where most happens, get room
    ax.set_xlim(left=0)
    ax.set_xlabel("hours of play")
    ax.set_ylabel("income per second (the zone's currency)")
    ax.set_title("Income of each worker zone")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(charts, "income.png"), dpi=100)
    plt.close(fig)

    # When the milestones came, before and after tuning.
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for label, ms, style in (("before tuning", before_ms, "o"), ("after tuning", after_ms, "s")):
        if not ms:
            continue
        times = sorted(ms.values())
        ax.step([t / 3600 for t in times], range(1, len(times) + 1), where="post", label=label)
        ax.plot([t / 3600 for t in times], range(1, len(times) + 1), style, markersize=3)
    ax.set_xscale("symlog", linthresh=0.1)
    ax.set_xlabel("hours of play")
    ax.set_ylabel("milestones reached")
    ax.set_title("Milestones over the play time")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(charts, "milestones.png"), dpi=100)
    plt.close(fig)

    # How much of each hour of play had nothing to buy or collect, and the longer stretches of it.
    fig, ax = plt.subplots(figsize=(9, 3.5))
    for label, r, color in (("before tuning", before, "tab:orange"), ("after tuning", record, "tab:green")):
        if not r or "waitedByHour" not in r:
            continue
        waited = dict((int(h), s) for h, s in r["waitedByHour"])
        last = int(r["played"] // 3600)
        xs = list(range(last + 1))
        ax.plot(xs, [100 * waited.get(h, 0) / 3600 for h in xs], label=label, color=color, linewidth=1)
    ax.set_ylim(0, 100)
    ax.set_xscale("symlog", linthresh=1)
    ax.set_xlim(left=0)
    ax.set_xlabel("hour of play")
    ax.set_ylabel("% with nothing to do")
    longest = ", ".join(f"{clock(s[1])} at {clock(s[0])}" for s in sorted(record.get("idleStretches", []),
                                                                          key=lambda s: -s[1])[:3])
    ax.set_title("Share of each hour with nothing to buy or collect"
                 + (f" (longest after tuning: {longest})" if longest else ""))
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(charts, "waiting.png"), dpi=100)
    plt.close(fig)

    # Memory by game hour, from the same run.
    fig, ax = plt.subplots(figsize=(9, 3.5))
    peaks = record.get("peakMemoryByHour", [])
    ax.plot([p["hour"] for p in peaks], [p["kib"] / 1024 for p in peaks], marker=".")
    ax.set_ylim(bottom=0)
    ax.set_xlabel("game hour")
    ax.set_ylabel("peak resident memory (MiB)")
    ax.set_title("Memory of the bot run")
    ax.grid(True, alpha=0.3)
    fig.tight_layout()
    fig.savefig(os.path.join(charts, "memory.png"), dpi=100)
    plt.close(fig)

    early = record.get("longestIdleFirstTwoHours", 0)
    lines = [
        "# Balance",
        "",
        "What a bot player meets in the shipped content. The bot (`apiary --bot`, `app/bot/`) plays as a",
        "person does, by taps and drags on the screen only: it follows the tutorial, buys what adds the most",
        "income for its price, collects storages, field resources, missions and the booster, levels the",
        "queens, builds and researches in the base zone, sends the exploration bee, unlocks zones, and quits",
        "and comes back (the Unix clock moved on) a few times a day. Times are hours of play (game time",
        "stepped); the time away between sessions comes on top of them.",
        "",
        "Re-made by one command: `bash scripts/balance-report.sh` (a week of play, seed 1; a few minutes).",
        "",
        f"This run: seed {record['seed']}, {hours:.1f} h of play in {record['starts']} sessions, "
        f"{record['wallSeconds']:.0f} s of wall time.",
        "",
        "## Goals",
        "",
        "| goal | before tuning | after tuning |",
        "|---|---|---|",
    ]

    def met(ms, name, limit):
        t = ms.get(name)
        return f"{clock(t)} ({'met' if t is not None and t <= limit else 'missed'})"

    for what, name, limit in GOALS:
        lines.append(f"| {what} | {met(before_ms, name, limit) if before else '-'} | "
                     f"{met(after_ms, name, limit)} |")

    def idle(r):
        v = r.get("longestIdleFirstTwoHours", 0)
        return f"{clock(v)} ({'met' if v <= 300 else 'missed'})"

    lines.append(f"| never more than 5 minutes with nothing to buy or collect in the first two hours | "
                 f"{idle(before) if before else '-'} | {idle(record)} |")

    def week(ms, r):
        if r is None:
            return "-"
        wanted = [n for n in ms if n.endswith(" level 1") and n.startswith("building_")]
        missing = []
        for z in ("zone 3 unlocked", "zone 4 unlocked"):
            if ms.get(z) is None or ms[z] > WEEK:
                missing.append(z.split(" unlocked")[0])
        for b in ("building_research", "building_scouttower", "building_laboratory", "building_managerhouse"):
            t = ms.get(b + " level 1")
            if t is None or t > WEEK:
                missing.append(b)
        last = max([ms[n] for n in wanted] + [ms.get("zone 3 unlocked", 0) or 0, ms.get("zone 4 unlocked", 0) or 0])
        span = r["played"]
        if missing:
            return f"missed: {', '.join(missing)} not reached in {clock(span)}"
        return f"{clock(last)} (met)"

    lines.append(f"| every zone and base building within a week of play | {week(before_ms, before)} | "
                 f"{week(after_ms, record)} |")
    lines += [
        "",
        f"Longest stretch with nothing to buy or collect: {clock(record['longestIdle'])} (from "
        f"{clock(record.get('longestIdleAt', 0))}); in the first two hours {clock(early)}. Share of the play "
        f"time with nothing to buy or collect: {100 * record['waitingShare']:.1f} %.",
        "",
        "## Milestones",
        "",
        "| milestone | before tuning | after tuning |",
        "|---|---|---|",
    ]
    names = list(after_ms)
    for n in before_ms:
        if n not in after_ms:
            names.append(n)

    def shown(name):
        # Every queen level would make the table long: the first ten and then every tenth.
        if ": queen level " in name:
            level = int(name.rsplit(" ", 1)[1])
            return level <= 10 or level % 10 == 0
        return True

    for n in sorted((n for n in names if shown(n)), key=lambda n: after_ms.get(n, before_ms.get(n, 1e18))):
        lines.append(f"| {n} | {clock(before_ms.get(n)) if before else '-'} | {clock(after_ms.get(n))} |")
    lines += [
        "",
        "## Charts",
        "",
        "![Income of each worker zone](balance/income.png)",
        "",
        "![Milestones over the play time](balance/milestones.png)",
        "",
        "![Share of each hour with nothing to buy or collect](balance/waiting.png)",
        "",
        "![Memory of the bot run](balance/memory.png)",
        "",
        "## What the bot did",
        "",
        "| action | times |",
        "|---|---|",
    ]
    for what, count in sorted(record["actions"].items(), key=lambda kv: -kv[1]):
        lines.append(f"| {what} | {count} |")
    lines.append("")
    with open(os.path.join(args.out, "balance.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
