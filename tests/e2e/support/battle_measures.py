#!/usr/bin/env python3
"""How lively a computer-against-computer battle is, from its `tolm-sim --ai` transcript.

Every "turn N" line gives the wind and each ship's position, heading, hull, rigging, crew, guns
and state at the start of that turn. Two figures are taken per battle:

- head to wind: the longest run of consecutive turn lines on which one ship in play heads
  straight into the wind (its heading equals the direction the wind blows from);
- silent close: the longest run of consecutive turn lines on which ships of the two sides in
  play lie within 1000 yards of each other while no ship's hull, rigging, crew or guns changed
  since the line before (the first line starts no run).

usage: battle_measures.py [--max-head-to-wind N --max-silent M] TOLM-SIM GAMEDIR SCENARIO:SEED...
Without limits it prints the figures of each battle; with them it also fails (exit 1) for every
battle that has no result line or exceeds a limit."""
import argparse
import math
import os
import re
import subprocess
import sys

SHIP = re.compile(r'(\d+) \((-?\d+),(-?\d+)\) h(\d+) hull (-?\d+) rig (-?\d+) crew (-?\d+) guns (\d+)\+(\d+) st (\d+)')
SIDE = re.compile(r'^\s*(\d+) .*? side (\d) rate', re.M)
TURN = re.compile(r'turn \d+ wind (\d+)/(\d+)')
RESULT = re.compile(r'^result: winner=(\d) turns=(\d+)', re.M)
CLOSE = 1000


def run(sim, game_dir, *args):
    return subprocess.run([sim, *args], cwd=game_dir, capture_output=True, text=True, timeout=120, check=True).stdout


def measure(transcript, sides):
    """(longest head-to-wind run, longest silent close run, result match or None)."""
    previous = None
    silent = longest_silent = longest_wind = 0
    into_wind = {}
    for line in transcript.splitlines():
        wind = TURN.match(line)
        if not wind:
            continue
        wind_from = int(wind.group(2))
        ships = {int(m.group(1)): tuple(int(x) for x in m.groups()) for m in SHIP.finditer(line)}
        in_play = [s for s in ships.values() if s[9] == 1]
        close = any(math.hypot(a[1] - b[1], a[2] - b[2]) <= CLOSE
                    for a in in_play for b in in_play
                    if a[0] < b[0] and sides.get(a[0]) != sides.get(b[0]))
        damaged = previous is not None and any(
            k in previous and previous[k][4:9] != s[4:9] for k, s in ships.items())
        silent = silent + 1 if previous is not None and close and not damaged else 0
        longest_silent = max(longest_silent, silent)
        for s in in_play:
            into_wind[s[0]] = into_wind.get(s[0], 0) + 1 if s[3] == wind_from else 0
            longest_wind = max(longest_wind, into_wind[s[0]])
        previous = ships
    return longest_wind, longest_silent, RESULT.search(transcript)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--max-head-to-wind', type=int)
    parser.add_argument('--max-silent', type=int)
    parser.add_argument('sim')
    parser.add_argument('game_dir')
    parser.add_argument('battles', nargs='+', help='SCENARIO:SEED, the scenario a file of SCENARIO/')
    options = parser.parse_args()
    options.sim = os.path.abspath(options.sim)
    failures = 0
    sides_of = {}
    for battle in options.battles:
        scenario, seed = battle.split(':')
        path = 'SCENARIO/' + scenario
        if path not in sides_of:
            sides_of[path] = {int(m.group(1)): int(m.group(2)) for m in SIDE.finditer(run(options.sim, options.game_dir, '--info', path))}
        wind, silent, result = measure(run(options.sim, options.game_dir, '--scenario', path, '--seed', seed, '--ai'), sides_of[path])
        ending = f'winner {result.group(1)} after {result.group(2)} turns' if result else 'no result'
        print(f'{scenario} seed {seed}: head to wind {wind}, silent close {silent}, {ending}')
        problems = []
        if not result:
            problems.append('the battle never ended')
        if options.max_head_to_wind is not None and wind > options.max_head_to_wind:
            problems.append(f'a ship lay head to wind {wind} turns running (at most {options.max_head_to_wind})')
        if options.max_silent is not None and silent > options.max_silent:
            problems.append(f'enemies lay within {CLOSE} yards {silent} turns running without a shot telling '
                            f'(at most {options.max_silent})')
        for problem in problems:
            print(f'FAIL {scenario} seed {seed}: {problem}')
            failures += 1
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
