#!/usr/bin/env python3
"""Reads a long recipe through cardovelle-speaker, as the program hands it over, and
measures from what the sound server actually played whether each phrase was heard
whole, cut short or said twice.

A PulseAudio of the bench's own plays into a sink that only listens; its monitor is
recorded. Phrases go to the speaker one at a time, the next as soon as the speaker says
the one before is done (the program's queue), and the speaker is ended after the last
"done", as the program lets it go. Each phrase's sound is what the recording holds from
the moment it was handed over to the moment the next was; its length is compared with
the same phrase spoken alone on an idle machine (the reference, measured first and kept
in a file): the time the recording holds voice, which a held-back speaker does not
stretch (it stretches the silences).

Loads, while the recipe is read:
  rest      nothing else
  cpu       stress-ng --cpu N (every processor kept busy)
  hold      the speaker process stopped (SIGSTOP) for 50-400 ms at random moments
            (--hold-ms 500-2000 for longer holds)
  pause     the sound server stopped (SIGSTOP) for 500 ms every 2-5 s, then let go on
  start     another program starting every 2-5 s: every processor and some memory
            kept busy for 4 s (stress-ng), as a large program does while it loads
  freeze    only the speaker's engine thread (its QThread) frozen (a cgroup freezer)
            the same way, the sound library's threads and the main one running on
  throttle  the speaker held to a small share of one processor (cgroup cpu quota)
  stall     the engine thread frozen for 100-600 ms as each phrase begins (while the
            engine still makes the phrase's sound): the held moment that matters

  speechbench.py --speaker build/src/cardovelle-speaker --reference ref.json
  speechbench.py --speaker ... --reference ref.json --load cpu --runs 3 --out cpu.tsv
"""

import argparse
import array
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

RATE = 16000
FRAME = RATE // 100  # 10 ms
LOUD = 200           # a sample above this is voice, below it silence

RECIPE = """Grandmother's Harvest Apple and Pear Crumble with Oat Topping.
Dessert.
Serves: 8.
Preparation time: 25 minutes.
Ingredients:
4 large tart apples, peeled and sliced.
3 ripe pears, cored and cut into chunks.
one half cup light brown sugar.
2 tablespoons fresh lemon juice.
1 teaspoon ground cinnamon.
one quarter teaspoon grated nutmeg.
1 cup rolled oats.
three quarters cup all purpose flour.
one half cup cold unsalted butter, cut into cubes.
one third cup chopped walnuts.
a pinch of salt.
Instructions:
Heat the oven to 375 degrees and butter a deep baking dish about nine by thirteen inches.
Toss the apples and the pears with the lemon juice, half of the brown sugar, the cinnamon and the nutmeg.
Spread the fruit evenly in the dish and press it down lightly with the back of a spoon.
In a large bowl, stir together the oats, the flour, the rest of the brown sugar and the salt.
Rub the cold butter into the dry ingredients with your fingertips until the mixture looks like coarse crumbs with a few larger pieces.
Stir in the chopped walnuts.
Scatter the topping over the fruit in an even layer, leaving a few gaps for the juices to bubble through.
Bake on the middle shelf for 40 to 45 minutes, until the topping is deep golden and the fruit is tender when pierced with a knife.
If the topping browns too quickly, cover the dish loosely with foil for the last ten minutes.
Let the crumble stand for at least fifteen minutes before serving, so that the juices thicken.
Serve it warm with vanilla ice cream, whipped cream or a spoonful of thick yogurt.
Notes:
Firm apples such as Granny Smith or Braeburn keep their shape best.
The topping can be made two days ahead and kept in the refrigerator in a covered container.
Leftovers keep for three days, covered, and warm up well in a low oven.
"""


def phrases():
    out = []
    for line in RECIPE.splitlines():
        for part in re.split(r'(?<=\.) ', line):
            if part.strip():
                out.append(part)
    return out


def escape(text):
    return text.replace('\\', '\\\\').replace('\n', '\\n').replace('\r', '\\r')


class Server:
    """A PulseAudio of its own with a null sink, and a recorder on its monitor."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix='speechbench-')
        run = os.path.join(self.dir, 'run')
        os.mkdir(run, 0o700)
        self.socket = os.path.join(self.dir, 'native')
        env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=run)
        env.pop('PULSE_SERVER', None)
        self.pulse = subprocess.Popen(
            ['pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
             '--load=module-null-sink sink_name=listener',
             '--load=module-native-protocol-unix auth-anonymous=1 socket=' + self.socket],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(self.socket):
                break
            time.sleep(0.05)
        else:
            raise SystemExit('PulseAudio did not start')
        self.address = 'unix:' + self.socket
        self.samples = array.array('h')
        self.lock = threading.Lock()
        self.first = None
        self.recorder = subprocess.Popen(
            ['parec', '--server=' + self.address, '--device=listener.monitor', '--format=s16le',
             '--rate=%d' % RATE, '--channels=1', '--latency-msec=20', '--raw'],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        while self.first is None:
            time.sleep(0.01)

    def _read(self):
        pending = b''
        while True:
            chunk = self.recorder.stdout.read1(4096)
            if not chunk:
                return
            now = time.monotonic()
            pending += chunk
            whole = len(pending) // 2 * 2
            with self.lock:
                if self.first is None:
                    # The first samples arrived now; they were played some 20 ms before.
                    self.first = now - whole / 2 / RATE
                self.samples.frombytes(pending[:whole])
            pending = pending[whole:]

    def now_sample(self):
        with self.lock:
            return len(self.samples)

    def sample_at(self, t):
        return int((t - self.first) * RATE)

    def close(self):
        for p in (self.recorder, self.pulse):
            p.kill()
            p.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def voiced(samples, begin, end):
    """First and last voiced 10 ms frame in [begin, end) (sample indices) and the voiced
    time, in ms; (None, None, 0) for silence."""
    first = last = None
    count = 0
    begin = max(0, begin)
    end = min(len(samples), end)
    for f in range(begin, end - FRAME + 1, FRAME):
        frame = samples[f:f + FRAME]
        if max(frame) > LOUD or -min(frame) > LOUD:
            if first is None:
                first = f
            last = f + FRAME
            count += 1
    if first is None:
        return None, None, 0
    return first, last, count * 10


class Speaker:
    def __init__(self, program, address):
        env = dict(os.environ, PULSE_SERVER=address)
        # SPEECHBENCH_STDERR names a file for what the speaker's libraries write (with
        # QT_LOGGING_RULES, the engine's own account of each phrase).
        errors = os.environ.get('SPEECHBENCH_STDERR')
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=open(errors, 'a') if errors else subprocess.DEVNULL, env=env)
        self.pending = b''

    def say(self, text):
        self.proc.stdin.write(('say ' + escape(text) + '\n').encode())
        self.proc.stdin.flush()

    def next_answer(self, timeout):
        """The next answer (ready, speaking, done, failed ...); None past the bound or at
        the end."""
        import select
        deadline = time.monotonic() + timeout
        fd = self.proc.stdout.fileno()
        while b'\n' not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            r, _, _ = select.select([fd], [], [], left)
            if not r:
                return None
            chunk = os.read(fd, 4096)
            if not chunk:
                return None
            self.pending += chunk
        line, self.pending = self.pending.split(b'\n', 1)
        return line.decode(errors='replace')

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


def engine_threads(pid):
    """The speaker's threads other than its main one (the engine's, Qt's, the sound
    library's)."""
    out = []
    for tid in os.listdir('/proc/%d/task' % pid):
        if int(tid) == pid:
            continue
        try:
            name = open('/proc/%d/task/%s/comm' % (pid, tid)).read().strip()
        except OSError:
            continue
        out.append((int(tid), name))
    return out


class Load:
    def __init__(self, kind, cpus, hold_ms=(50, 400), server=None):
        self.kind = kind
        self.cpus = cpus
        self.hold_ms = hold_ms
        self.server = server
        self.stop = threading.Event()
        self.procs = []
        self.thread = None
        self.pid = None
        self.held = 0

    def begin(self, pid):
        self.pid = pid
        if self.kind == 'cpu':
            self.procs.append(subprocess.Popen(['stress-ng', '--cpu', str(self.cpus), '--quiet'],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        elif self.kind in ('hold', 'freeze', 'pause', 'start'):
            self.thread = threading.Thread(target=self._hold, daemon=True)
            self.thread.start()
        elif self.kind == 'throttle':
            group = '/sys/fs/cgroup/cpu/speechbench-%d' % os.getpid()
            os.makedirs(group, exist_ok=True)
            with open(group + '/cpu.cfs_period_us', 'w') as f:
                f.write('100000')
            with open(group + '/cpu.cfs_quota_us', 'w') as f:
                f.write('15000')
            for tid in os.listdir('/proc/%d/task' % pid):
                with open(group + '/tasks', 'w') as f:
                    f.write(tid)
            self.group = group

    def freeze_engine(self, ms):
        """Freezes the speaker's engine thread for `ms` ms: its synthesis runs on a thread
        of its own (a QThread), while the sound library's threads and the main one run on.
        False once the speaker has gone."""
        group = '/sys/fs/cgroup/freezer/speechbench-%d' % os.getpid()
        os.makedirs(group, exist_ok=True)
        try:
            threads = [t for t, n in engine_threads(self.pid) if n == 'QThread']
        except FileNotFoundError:
            return False
        for tid in threads:
            try:
                with open(group + '/tasks', 'w') as f:
                    f.write(str(tid))
            except OSError:
                pass
        with open(group + '/freezer.state', 'w') as f:
            f.write('FROZEN')
        time.sleep(ms / 1000)
        with open(group + '/freezer.state', 'w') as f:
            f.write('THAWED')
        self.held += 1
        return True

    def answered(self, answer):
        if self.kind == 'stall' and answer == 'speaking':
            ms = random.Random(self.held + self.pid).uniform(100, 600)
            threading.Thread(target=self.freeze_engine, args=(ms,), daemon=True).start()

    def _hold(self):
        rnd = random.Random(self.pid)
        spaced = self.kind in ('pause', 'start')
        while not self.stop.wait(rnd.uniform(2.0, 5.0) if spaced else rnd.uniform(0.3, 1.2)):
            ms = rnd.uniform(*self.hold_ms)
            if self.kind == 'pause':
                os.kill(self.server.pulse.pid, signal.SIGSTOP)
                time.sleep(0.5)
                os.kill(self.server.pulse.pid, signal.SIGCONT)
                self.held += 1
            elif self.kind == 'start':
                subprocess.run(['stress-ng', '--cpu', str(2 * self.cpus), '--vm', '2', '--vm-bytes', '256M',
                                '--timeout', '4', '--quiet'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self.held += 1
            elif self.kind == 'hold':
                try:
                    os.kill(self.pid, signal.SIGSTOP)
                except ProcessLookupError:
                    return
                time.sleep(ms / 1000)
                os.kill(self.pid, signal.SIGCONT)
                self.held += 1
            elif not self.freeze_engine(ms):
                return

    def end(self):
        self.stop.set()
        if self.thread:
            self.thread.join()
        for p in self.procs:
            p.terminate()
            p.wait()
        if self.kind == 'pause':
            os.kill(self.server.pulse.pid, signal.SIGCONT)
        if self.kind == 'hold' and self.pid:
            try:
                os.kill(self.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        if self.kind in ('freeze', 'stall'):
            group = '/sys/fs/cgroup/freezer/speechbench-%d' % os.getpid()
            try:
                with open(group + '/freezer.state', 'w') as f:
                    f.write('THAWED')
            except OSError:
                pass


def read_through(program, server, texts, load=None, gap=0.0):
    """Hands the phrases over one after another; answers the timeline and how it ended."""
    speaker = Speaker(program, server.address)
    timeline = []
    ended = 'whole'
    if speaker.next_answer(15) != 'ready':
        speaker.kill()
        return timeline, 'no ready'
    if load:
        load.begin(speaker.proc.pid)
    try:
        for i, text in enumerate(texts):
            handed = time.monotonic()
            speaker.say(text)
            done = None
            while True:
                answer = speaker.next_answer(60)
                if answer is None:
                    ended = 'silent at phrase %d' % (i + 1)
                    break
                if load:
                    load.answered(answer)
                if answer.startswith('failed'):
                    ended = 'told "%s" at phrase %d' % (answer, i + 1)
                    break
                if answer == 'done':
                    done = time.monotonic()
                    break
            timeline.append((handed, done))
            if done is None:
                break
            if gap:
                time.sleep(gap)
    finally:
        if load:
            load.end()
        # The program lets its speaker go once the last phrase is done.
        speaker.kill()
    return timeline, ended


def measure(server, timeline, tail=2.0):
    """Per phrase: the voiced span (ms, first to last voice) and the voiced time, over
    the time from its hand-over to the next one's."""
    time.sleep(tail)
    with server.lock:
        samples = array.array('h', server.samples)
    out = []
    for i, (handed, _) in enumerate(timeline):
        begin = server.sample_at(handed)
        end = server.sample_at(timeline[i + 1][0]) if i + 1 < len(timeline) else len(samples)
        first, last, amount = voiced(samples, begin, end)
        span = 0 if first is None else (last - first) * 1000 // RATE
        out.append((span, amount))
    return out


def reference(program, server, texts, path):
    if os.path.exists(path):
        with open(path) as f:
            ref = json.load(f)
        if all(t in ref for t in texts):
            return ref
    ref = {}
    # Each phrase alone, a second apart, twice on an idle machine: the shorter voiced
    # time (a phrase the engine refused and said again is the longer by a moment).
    for attempt in range(2):
        timeline, ended = read_through(program, server, texts, gap=1.0)
        if ended != 'whole':
            raise SystemExit('reference reading ended: ' + ended)
        for text, (span, amount) in zip(texts, measure(server, timeline)):
            ref.setdefault(text, []).append(amount)
    ref = {t: min(v) for t, v in ref.items()}
    with open(path, 'w') as f:
        json.dump(ref, f, indent=1)
    return ref


def judge(amount, ref):
    # The voiced time of a phrase is the same within some 30 ms from one reading to the
    # next, and a machine that holds the speaker back stretches the silence between
    # words, not the voice. A cut loses at least a word; a phrase said again, or a part
    # of it, adds one.
    tolerance = max(150, ref * 0.05)
    if amount < ref - tolerance:
        return 'cut'
    if amount > ref + tolerance:
        return 'repeated'
    return 'whole'


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--speaker', required=True)
    parser.add_argument('--reference', required=True)
    parser.add_argument('--load', default='rest', choices=['rest', 'cpu', 'hold', 'freeze', 'throttle', 'stall',
                                                                'pause', 'start'])
    parser.add_argument('--hold-ms', default='50-400', help='how long a hold lasts, LOW-HIGH in ms')
    parser.add_argument('--cpus', type=int, default=os.cpu_count())
    parser.add_argument('--runs', type=int, default=1)
    parser.add_argument('--out')
    args = parser.parse_args()
    texts = phrases()
    server = Server()
    out = open(args.out, 'w') if args.out else None
    if out:
        out.write('run\tphrase\tref_voiced_ms\tspan_ms\tvoiced_ms\tdone_after_ms\tverdict\ttext\n')
    totals = {'whole': 0, 'cut': 0, 'repeated': 0, 'unheard': 0}
    endings = []
    try:
        ref = reference(args.speaker, server, texts, args.reference)
        for run in range(args.runs):
            hold_ms = tuple(float(x) for x in args.hold_ms.split('-'))
            load = Load(args.load, args.cpus, hold_ms, server) if args.load != 'rest' else None
            timeline, ended = read_through(args.speaker, server, texts, load)
            endings.append(ended)
            for i, ((span, amount), (handed, done)) in enumerate(zip(measure(server, timeline), timeline)):
                verdict = judge(amount, ref[texts[i]]) if done is not None else 'unheard'
                totals[verdict] += 1
                if out:
                    out.write('%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\n' % (
                        run + 1, i + 1, ref[texts[i]], span, amount,
                        '' if done is None else int((done - handed) * 1000), verdict, texts[i]))
            if load and load.held:
                print('run %d: held %d times' % (run + 1, load.held), file=sys.stderr)
    finally:
        server.close()
        if out:
            out.close()
    phrases_read = sum(totals.values())
    print('load %s, %d runs of %d phrases: whole %d, cut %d, repeated %d, not reached %d; readings: %s' % (
        args.load, args.runs, len(texts), totals['whole'], totals['cut'], totals['repeated'],
        len(texts) * args.runs - phrases_read + totals['unheard'], '; '.join(endings)))


if __name__ == '__main__':
    main()
