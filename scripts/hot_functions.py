#!/usr/bin/env python3
"""Lists the functions of one binary that a callgrind profile ran, by the names that
-ffunction-sections gives their sections (one mangled name a line, in the binary's order).

Usage: hot_functions.py CALLGRIND_OUT BINARY   (the profile taken with --demangle=no)
"""
import re
import subprocess
import sys


def ran_functions(profile, binary_name):
    objects, functions, ran = {}, {}, set()
    current = ""
    pattern = re.compile(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$")
    with open(profile, errors="replace") as lines:
        for line in lines:
            match = pattern.match(line.rstrip("\n"))
            if not match:
                continue
            kind, index, name = match.groups()
            table = objects if kind.endswith("ob") else functions
            if name is not None:
                table[index] = name
            if kind == "ob":
                current = objects.get(index, "")
            elif kind == "fn" and current.endswith("/" + binary_name):
                ran.add(functions[index])
    return ran


def main():
    profile, binary = sys.argv[1], sys.argv[2]
    ran = ran_functions(profile, binary.rsplit("/", 1)[-1])
    symbols = subprocess.run(["nm", "--defined-only", binary], capture_output=True, text=True, check=True).stdout
    # A constructor's or destructor's variants share one body, whose section is named after one
    # of them; the profile may name another: every name of a body that ran is listed.
    # A name that more than one file gives a function of its own (in an anonymous namespace) would
    # bring every one of them: such functions keep their places.
    names_at, bodies = {}, {}
    for line in symbols.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tTwW":
            names_at.setdefault(int(fields[0], 16), []).append(fields[2])
            bodies[fields[2]] = bodies.get(fields[2], 0) + 1
    for names in names_at.values():
        names[:] = [name for name in names if bodies[name] == 1]
    for at in sorted(at for at, names in names_at.items() if any(name in ran for name in names)):
        for name in sorted(set(names_at[at])):
            print(name)


if __name__ == "__main__":
    main()
