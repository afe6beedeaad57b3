#!/usr/bin/env python3
"""Runs clang-tidy-14 with the committed .clang-tidy over the sources of the engine, the game
and the app, as the build in BUILD_DIR compiles them, and fails on any finding.

A whole run takes minutes, so a file found clean is stamped in BUILD_DIR/tidy-clean.json with
what its check read: its compile command, its text, the text of every header of ours it
includes, the configuration and the clang-tidy version. The next run checks again only the
files where any of that changed, and every file with findings. A few stamps are kept per
file, so that going back to an earlier state (another branch, an edit undone) costs nothing.

    scripts/check-tidy.py BUILD_DIR [--jobs N] [--all]
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKED_FOLDERS = ("engine", "shell", "hub", "progress", "games", "app")
TIDY = "clang-tidy-14"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
STAMPS_KEPT = 4
DIAGNOSTIC = re.compile(r"^\S+:\d+:\d+: (warning|error): ")


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Includes:
    """The headers of ours a file includes, directly or through others, by quoted name
    from the file's own folder or from the source root (as the build's include paths do)."""

    def __init__(self):
        self.direct = {}

    def of(self, path):
        if path not in self.direct:
            found = []
            text = read(path).decode("utf-8", "replace")
            for name in INCLUDE.findall(text):
                for base in (os.path.dirname(path), ROOT):
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        found.append(candidate)
                        break
            self.direct[path] = found
        return self.direct[path]

    def closure(self, path):
        seen, todo = set(), [path]
        while todo:
            for h in self.of(todo.pop()):
                if h not in seen:
                    seen.add(h)
                    todo.append(h)
        return sorted(seen)


def stamp(entry, includes, config):
    h = hashlib.sha256(config)
    h.update(entry["directory"].encode())
    h.update(entry.get("command", " ".join(entry.get("arguments", []))).encode())
    for path in [entry["file"]] + includes.closure(entry["file"]):
        h.update(path.encode())
        h.update(hashlib.sha256(read(path)).digest())
    return h.hexdigest()


def tidy(build_dir, path):
    run = subprocess.run([TIDY, "-p", build_dir, "--quiet", "--warnings-as-errors=*", path],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode == 0, run.stdout


def diagnostics(output):
    """The findings in clang-tidy's output, each with the lines that show it."""
    found, current = [], None
    for line in output.splitlines():
        if DIAGNOSTIC.match(line):
            current = [line]
            found.append(current)
        elif current is not None and not re.match(r"^\d+ (warning|error)s? generated", line):
            current.append(line)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--all", action="store_true", help="check every file again")
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)

    try:
        version = subprocess.run([TIDY, "--version"], stdout=subprocess.PIPE, text=True,
                                 check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"check-tidy: cannot run {TIDY} ({e}); scripts/install-deps.sh installs it")
    config = read(os.path.join(ROOT, ".clang-tidy")) + version.encode()

    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    ours = tuple(os.path.join(ROOT, d) + os.sep for d in CHECKED_FOLDERS)
    entries = {e["file"]: e for e in commands if e["file"].startswith(ours)}

    stamps_file = os.path.join(build_dir, "tidy-clean.json")
    try:
        with open(stamps_file) as f:
            clean = {p: list(k) for p, k in json.load(f).items()}
    except (OSError, ValueError, AttributeError, TypeError):
        clean = {}
    includes = Includes()
    keys = {path: stamp(e, includes, config) for path, e in entries.items()}
    todo = sorted(p for p in entries if args.all or keys[p] not in clean.get(p, []))

    findings, failed = {}, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = [pool.submit(tidy, build_dir, p) for p in todo]
        pending = set(runs)
        while pending:
            # A cold run takes minutes: say every 20 s how far it has got.
            pending = concurrent.futures.wait(pending, timeout=20).not_done
            if pending:
                print(f"clang-tidy: {len(todo) - len(pending)} of {len(todo)} files checked so far",
                      flush=True)
        for path, run in zip(todo, runs):
            ok, output = run.result()
            if ok:
                kept = [k for k in clean.get(path, []) if k != keys[path]]
                clean[path] = [keys[path]] + kept[:STAMPS_KEPT - 1]
                continue
            failed.append(path)
            shown = diagnostics(output) or [[output.strip()]]
            for d in shown:
                findings.setdefault(d[0], d)

    # Files no longer built are forgotten; the rest kept for the next run.
    clean = {p: k for p, k in clean.items() if p in entries}
    with open(stamps_file + ".new", "w") as f:
        json.dump(clean, f, indent=0, sort_keys=True)
    os.replace(stamps_file + ".new", stamps_file)

    for d in findings.values():
        print("\n".join(d))
    print(f"clang-tidy: {len(todo)} of {len(entries)} files checked "
          f"({len(entries) - len(todo)} unchanged since they were found clean); "
          f"{len(findings)} finding(s) in {len(failed)} file(s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
