#!/usr/bin/env python3
"""Checks the includes of every source file against the README's table of folders.

usage: checklayers.py SOURCE_FOLDER TARGETS_FILE [FILE...]

A file may include headers of its own folder and of the folders its row names; a folder whose
row says "any" may include any. An included header must belong to a target that the file's own
target is, or links. A folder of Qt Core includes no header of Qt Gui, Widgets or PrintSupport.
With FILE arguments, only those files are checked (their paths from SOURCE_FOLDER).
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
CODE = ('.cpp', '.h')


def read_table(readme):
    """{folder: (qt, allowed folders or None for any)} from the rows between the markers."""
    text = open(readme, encoding='utf-8').read()
    start = text.index('<!-- layers -->')
    end = text.index('<!-- end of layers -->')
    table = {}
    for line in text[start:end].splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) < 3 or not cells[0].startswith('`'):
            continue
        folder = cells[0].strip('`').rstrip('/')
        allowed = None if cells[2] == 'any' else set(re.findall(r'`([^`]+)`', cells[2]))
        table[folder] = (cells[1], allowed)
    return table


def folder_of(path, table):
    """The deepest folder of the table that holds `path`, or None."""
    best = None
    for folder in table:
        if path.startswith(folder + '/') and (best is None or len(folder) > len(best)):
            best = folder
    return best


def read_targets(path, top):
    """The targets of each file (by its path from `top`), what each target links, and Qt's header folders."""
    files, links, qt = {}, {}, {}
    generated = None
    for line in open(path, encoding='utf-8'):
        kind, *rest = line.rstrip('\n').split('\t')
        if kind == 'qt':
            qt[rest[0]] = [d for d in rest[1].split(',') if d]
            continue
        name, folder, sources, linked = rest
        for source in filter(None, sources.split(',')):
            full = os.path.normpath(os.path.join(folder, source))
            if '/generated/' in full:  # configured headers, included by their path below it
                full = os.path.join(top, full.split('/generated/', 1)[1])
            files.setdefault(os.path.relpath(full, top), set()).add(name)
        links[name] = [l for l in linked.split(',') if l]
    return files, links, qt


def closure(target, links):
    seen, todo = set(), [target]
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(links.get(t, []))
    return seen


def qt_headers(qt):
    """{header name: module} for the headers of Gui, Widgets and PrintSupport that Core lacks."""
    def names(module):
        found = set()
        for d in qt.get(module, []):
            leaf = os.path.join(d, 'Qt' + module) if not d.endswith('Qt' + module) else d
            if os.path.isdir(leaf):
                found.update(os.listdir(leaf))
        return found
    core = names('Core')
    result = {}
    for module in ('Gui', 'Widgets', 'PrintSupport'):
        for name in names(module) - core:
            result.setdefault(name, module)
            result.setdefault('Qt%s/%s' % (module, name), module)
        result['Qt' + module] = module
    return result


def check(top, targets_file, only):
    table = read_table(os.path.join(top, 'README.md'))
    files, links, qt = read_targets(targets_file, top)
    gui = qt_headers(qt)
    if not gui:
        return ['no header of Qt Gui, Widgets or PrintSupport found: Qt\'s folders are unknown']
    listed = subprocess.run(['git', '-C', top, 'ls-files', '--cached', '--others',
                             '--exclude-standard'], capture_output=True, text=True, check=True)
    sources = [p for p in listed.stdout.split() if p.endswith(CODE)]
    faults = []
    for path in sources:
        folder = folder_of(path, table)
        if folder is None or (only and path not in only):
            continue
        qt_kind, allowed = table[folder]
        if path.endswith('.h') and allowed is not None and path not in files:
            faults.append('%s: a header in no target' % path)
        text = open(os.path.join(top, path), encoding='utf-8', errors='replace').read()
        for line, (quote, header) in ((text.count('\n', 0, m.start()) + 1, m.groups())
                                      for m in INCLUDE.finditer(text)):
            where = '%s:%d: #include %s' % (path, line, header)
            if quote == '<':
                if qt_kind == 'Core' and header in gui:
                    faults.append('%s is Qt %s, in a folder of Qt Core' % (where, gui[header]))
                continue
            theirs = folder_of(header, table)
            if theirs is None:
                continue
            if allowed is not None and theirs != folder and theirs not in allowed:
                faults.append('%s: %s/ may not include %s/' % (where, folder, theirs))
            owners, mine = files.get(header, set()), files.get(path, set())
            for target in mine:
                if owners and not owners & closure(target, links):
                    faults.append('%s: %s does not link %s' % (where, target, ' or '.join(sorted(owners))))
    return faults


def main():
    top, targets_file, *only = sys.argv[1:]
    faults = check(top, targets_file, set(only))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
