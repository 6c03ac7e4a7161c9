#!/usr/bin/env bash
# Builds the release tree with the benchmarks and runs the HUD figures side by side with the peer
# widget library (CEGUI 0.8, null renderer), the message bus figures and the host's start-up; prints
# both libraries' figures and the ratios. CEGUI is a benchmark-only dependency: it is installed here
# (Debian packages libcegui-mk2-dev, libcegui-mk2-data), never by scripts/setup.sh.
# Environment: BENCH_CPU (core to pin the programs to, default 2), BENCH_REPS (repetitions, default 5),
# BENCH_JOBS (build jobs, default nproc), BENCH_ROUNDS (rounds of the frame figures by turns, default 5),
# BENCH_KEEP (a folder to keep the programs' JSON output in, for figures over several runs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

if ! dpkg -s libcegui-mk2-dev libcegui-mk2-data >/dev/null 2>&1; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq libcegui-mk2-dev libcegui-mk2-data >/dev/null
fi

build=build/release
cpu=${BENCH_CPU:-2}
reps=${BENCH_REPS:-5}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZOR_TESTS=OFF -DZOR_BENCH=ON >/dev/null
cmake --build "$build" -j "${BENCH_JOBS:-$(nproc)}" --target bench_hud_frame bench_peer_cegui bench_dispatch bench_world_screen zorhost \
  zor_client_module

out=$(mktemp -d)
keep_output() {
  if [ -n "${BENCH_KEEP:-}" ]; then mkdir -p "$BENCH_KEEP" && cp "$out"/*.json "$out"/*.load "$BENCH_KEEP"/ 2>/dev/null || true; fi
  rm -rf "$out"
}
trap keep_output EXIT
pin=""
command -v taskset >/dev/null && pin="taskset -c $cpu"
run() { # program, json file, [repetitions, further benchmark options]
  local program=$1 json=$2 repetitions=${3:-$reps}
  shift $(( $# < 3 ? $# : 3 ))
  (cd "$out" && $pin "$OLDPWD/$build/bin/$program" --benchmark_repetitions="$repetitions" \
     --benchmark_report_aggregates_only=true --benchmark_out="$out/$json" --benchmark_out_format=json "$@" \
     >/dev/null 2>"$out/$json.log") || { cat "$out/$json.log" >&2; return 1; }
}
echo "== running bench_hud_frame, bench_peer_cegui, bench_dispatch, bench_world_screen ($reps repetitions, ${pin:-not pinned})"
run bench_hud_frame hud.json
run bench_peer_cegui cegui.json
run bench_dispatch dispatch.json
run bench_world_screen world.json

# The frames, once more in rounds of their own with the two libraries by turns (the first to
# run alternating), so that both meet the same load: a frame's verdict is the median of its rounds' ratios.
rounds=${BENCH_ROUNDS:-5}
echo "== $rounds rounds of the frame figures: bench_hud_frame and bench_peer_cegui by turns, then bench_world_screen"
for ((r = 0; r < rounds; r++)); do
  order="hud peer"
  (( r % 2 )) && order="peer hud"
  for who in $order; do
    program=bench_hud_frame
    [ "$who" = peer ] && program=bench_peer_cegui
    load=$(cut -d' ' -f1 /proc/loadavg)
    run "$program" "round$r-$who.json" 3 \
      --benchmark_filter='^BM_Frame/|^BM_FrameDialogs/dialogs:(40|137)/|^BM_SinkCopy|^BM_ChatLines'
    echo "$load" >"$out/round$r-$who.load"
  done
  run bench_world_screen "round$r-world.json" 3
done

echo "== host start-up to the login screen (sample client, headless, $reps runs each)"
for frames in 1 1000; do
  # Each run on a fresh scratch copy laid out as scripts/run.sh lays it out: the shell writes its logs and
  # profiles there, never into sample/.
  : >"$out/time$frames"
  for ((i = 0; i < reps; i++)); do
    scratch="$out/scratch$frames"
    rm -rf "$scratch"
    mkdir -p "$scratch/Profiles"
    cp -r sample/client "$scratch/client"
    for folder in Maps update server; do
      if [ -d "sample/$folder" ]; then cp -r "sample/$folder" "$scratch/$folder"; fi
    done
    cp sample/Profiles/DefAccountSetting.xml sample/Profiles/DefUserSetting.xml "$scratch/Profiles/"
    /usr/bin/time -f "%e %U %S %M" -o "$out/one" $pin "$build/bin/zorhost" --client "$scratch/client" --headless \
      --frames "$frames" --out "$out/run$frames" >/dev/null 2>&1 || true
    echo "$(tail -n 1 "$out/one") $(cut -d' ' -f1 /proc/loadavg)" >>"$out/time$frames"
  done
done

python3 - "$out" "$rounds" <<'PY'
import json, sys, os
out = sys.argv[1]
def medians(name):
    data = json.load(open(os.path.join(out, name)))
    res = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            res[b["run_name"]] = b
    return res
hud, peer, bus = medians("hud.json"), medians("cegui.json"), medians("dispatch.json")
world = medians("world.json")
unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
def us(b): return b["cpu_time"] * unit[b["time_unit"]]
print()
print(f"{'figure (median CPU time)':44} {'HUD':>12} {'CEGUI':>12} {'CEGUI/HUD':>10}")
names = [("BM_LoadScreen", "load whole screen (first frame drawn)")]
for mode, label in ((0, "steady"), (1, "mouse moving"), (2, "one list scrolling")):
    names.append((f"BM_Frame/steady0_mouse1_scroll2:{mode}", f"one frame, {label}"))
CHANGES = "BM_Frame/message3_ticking4_bottom5_middle6_top7_running8"
for mode, label in ((4, "steady, a ticking label"), (3, "a server message"), (5, "a change, bottom dialog"),
                    (6, "a change, middle dialog"), (7, "a change, top dialog"), (8, "a label new each frame")):
    names.append((f"{CHANGES}:{mode}", f"one frame, {label}"))
for n in (40, 137):
    names.append((f"BM_FrameDialogs/dialogs:{n}/message:0", f"steady frame, {n} dialogs"))
    names.append((f"BM_FrameDialogs/dialogs:{n}/message:1", f"server-message frame, {n} dialogs"))
    names.append((f"BM_FrameDialogs/dialogs:{n}/message:2", f"slot-change frame, {n} dialogs"))
for key, label in names:
    h, c = hud.get(key), peer.get(key)
    if not h or not c:
        print(f"{label:44} missing"); continue
    print(f"{label:44} {us(h):10.0f}us {us(c):10.0f}us {us(c)/us(h):9.2f}x")
steady = hud.get("BM_Frame/steady0_mouse1_scroll2:0", {})
print()
print(f"HUD widgets: {steady.get('widgets', 0):.0f}, CEGUI windows: {peer.get('BM_LoadScreen', {}).get('widgets', 0):.0f}")
frames = [f"BM_Frame/steady0_mouse1_scroll2:{mode}" for mode in (0, 1, 2)]
frames += [f"{CHANGES}:{mode}" for mode in range(3, 9)]
for mode, key in enumerate(frames):
    b = hud.get(key, {})
    print(f"HUD frame mode {mode}: {b.get('submits', 0):.1f} submissions, {b.get('textures', 0):.1f} texture binds "
          f"({b.get('distinct_textures', 0):.0f} distinct textures), "
          f"{b.get('prims', 0):.0f} primitives, {b.get('glyph_maps', 0):.0f} glyph texture writes after warm-up")
for n in (40, 137):
    for message, kind in ((0, "steady"), (1, "server-message"), (2, "slot-change")):
        b = hud.get(f"BM_FrameDialogs/dialogs:{n}/message:{message}")
        if b:
            print(f"HUD {kind} frame with {n} dialogs: {b.get('submits', 0):.1f} submissions, "
                  f"{b.get('dialog_walks', 0):.2f} dialogs walked per frame, "
                  f"{b.get('glyph_maps', 0):.0f} glyph texture writes over the measured frames")
steady, sink = hud.get("BM_Frame/steady0_mouse1_scroll2:0"), hud.get("BM_SinkCopy")
if steady and sink:
    print(f"steady frame {us(steady):.1f}us, of which the sink's copy of its {sink.get('submits', 0):.0f} submissions "
          f"({sink.get('prims', 0):.0f} primitives) alone {us(sink):.1f}us ({100 * us(sink) / us(steady):.0f} %): "
          f"the HUD's own work {us(steady) - us(sink):.1f}us")
growth = {}
for n in (1, 16, 40, 64, 137):
    b = hud.get(f"BM_FrameDialogs/dialogs:{n}/message:0")
    if b:
        growth[n] = b.get("ns_per_prim", 0)
        print(f"HUD steady frame with {n:3} dialogs: {us(b):8.0f}us, {b.get('prims', 0):7.0f} primitives, "
              f"{growth[n]:6.1f} ns per primitive")
if 16 in growth and 137 in growth and growth[16] > 0:
    print(f"frame cost per primitive, 137 against 16 dialogs: {growth[137]/growth[16]:.2f}x (goal at most 1.3x)")
for n, label in ((40, "world-screen"), (137, "every-dialog")):
    mem = hud.get(f"BM_MemoryOver1000Frames/dialogs:{n}/iterations:1")
    if mem:
        print(f"bench_hud_frame resident memory, {label} frames with the mouse moving: {mem.get('resident_mb', 0):.1f} MB; "
              f"first 1,000 frames +{mem.get('warmup_kb', 0):.0f} kB, next 1,000 +{mem.get('growth_kb', 0):.0f} kB "
              f"(goal at most 150 MB, no growth)")
raster = [hud.get(f"BM_HostRaster/old0_now1_read2_unread3:{way}") for way in range(4)]
if all(raster):
    old = us(raster[0])
    print(f"host rasteriser, one world-screen frame: pixel by pixel {old/1e3:.2f} ms; "
          f"drawn at once {us(raster[1])/1e3:.2f} ms ({old/us(raster[1]):.1f}x faster); "
          f"recorded and read {us(raster[2])/1e3:.2f} ms ({old/us(raster[2]):.1f}x); "
          f"recorded, not read {us(raster[3])/1e3:.3f} ms ({old/us(raster[3]):.0f}x) (goal at least 4x)")
d, bare = bus.get("BM_Dispatch"), bus.get("BM_BareCall")
if d and bare:
    print(f"DataLayer::Dispatch: {us(d)*1e3:.1f} ns per delivery over {d.get('subscriptions', 0):.0f} subscriptions; "
          f"bare indirect call (reader rewound) {us(bare)*1e3:.1f} ns; ratio {us(d)/us(bare):.1f}x (goal at most 2x)")
for n in (1, 16, 137, 400):
    b = bus.get(f"BM_DispatchIds/ids:{n}")
    if b:
        print(f"DataLayer::Dispatch over {n:3} ids: {us(b)*1e3:.1f} ns per delivery")
WORLD = "BM_WorldScreenFrame/idle0_hp1_chat2_shown3"
idle = world.get(f"{WORLD}:0")
for mode, label in ((0, "idle"), (1, "an HP change in every frame"), (2, "a chat line in every frame"),
                    (3, "idle, every dialog shown")):
    b = world.get(f"{WORLD}:{mode}")
    if b:
        ratio = f", {us(b)/us(idle):.2f}x the idle frame" if idle and mode else ""
        print(f"shell world screen, {label}: {us(b):.0f}us per frame{ratio}; walked {b.get('walked', 0):.2f}, "
              f"{b.get('dialog_walks', 0):.2f} dialogs walked, {b.get('submits', 0):.0f} submissions per frame")
chat, lines = world.get(f"{WORLD}:2"), peer.get("BM_ChatLines")
if chat and lines:
    print(f"a chat line: the shell's world screen {us(chat):.0f}us, the peer's list of {8} lines moved up by one "
          f"{us(lines):.0f}us (CEGUI/HUD {us(lines)/us(chat):.2f}x)")
def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else 0.0
rounds = int(sys.argv[2])
paired = []
for r in range(rounds):
    try:
        paired.append((medians(f"round{r}-hud.json"), medians(f"round{r}-peer.json"),
                       open(os.path.join(out, f"round{r}-hud.load")).read().strip(),
                       open(os.path.join(out, f"round{r}-peer.load")).read().strip()))
    except (OSError, ValueError):
        pass
if paired:
    print()
    print(f"the frames in {len(paired)} rounds, the two libraries by turns (load average at the HUD's / the peer's runs: "
          f"{'; '.join(f'{h} / {p}' for _, _, h, p in paired)})")
    print(f"{'figure (median of the rounds)':44} {'HUD':>12} {'CEGUI':>12} {'CEGUI/HUD':>10}   ratio in each round")
    def span(values): return f"{min(values):.0f}-{max(values):.0f}"
    for key, label in names:
        if not key.startswith(("BM_Frame/", "BM_FrameDialogs/")):
            continue
        rows = [(us(h[key]), us(c[key])) for h, c, _, _ in paired if key in h and key in c]
        if not rows:
            continue
        ratios = [c / h for h, c in rows]
        hs, cs = [h for h, _ in rows], [c for _, c in rows]
        print(f"{label:44} {median(hs):10.0f}us {median(cs):10.0f}us "
              f"{median(ratios):9.2f}x   {', '.join(f'{x:.2f}' for x in ratios)}   (HUD {span(hs)}, CEGUI {span(cs)})")
    sinks = [(us(h["BM_SinkCopy"]), us(h["BM_Frame/steady0_mouse1_scroll2:0"])) for h, _, _, _ in paired
             if "BM_SinkCopy" in h and "BM_Frame/steady0_mouse1_scroll2:0" in h]
    if sinks:
        print(f"{'the sink copying a steady frame, alone':44} {median([s for s, _ in sinks]):10.1f}us "
              f"({', '.join(f'{s:.1f}' for s, _ in sinks)}); the steady frame's own work "
              f"{median([f - s for s, f in sinks]):.1f}us ({', '.join(f'{f - s:.1f}' for s, f in sinks)})")
    worlds = []
    for r in range(rounds):
        try:
            worlds.append(medians(f"round{r}-world.json"))
        except (OSError, ValueError):
            pass
    for mode, label in ((1, "an HP change in every frame"), (2, "a chat line in every frame"),
                        (3, "every dialog shown, idle")):
        key, idle = f"{WORLD}:{mode}", f"{WORLD}:0"
        ratios = [us(w[key]) / us(w[idle]) for w in worlds if key in w and idle in w]
        times = [us(w[key]) for w in worlds if key in w]
        if ratios:
            print(f"shell world screen, {label}: {median(times):.0f}us ({span(times)}), {median(ratios):.2f}x the idle "
                  f"frame, median of {len(ratios)} rounds ({', '.join(f'{x:.2f}' for x in ratios)})")
    chats = [(us(w[f"{WORLD}:2"]), us(c["BM_ChatLines"])) for w, (_, c, _, _) in zip(worlds, paired)
             if f"{WORLD}:2" in w and "BM_ChatLines" in c]
    if chats:
        ratios = [c / h for h, c in chats]
        print(f"a chat line, the shell's world screen against the peer's list moved up by one: "
              f"{median([h for h, _ in chats]):.0f}us against {median([c for _, c in chats]):.0f}us, CEGUI/HUD "
              f"{median(ratios):.2f}x ({', '.join(f'{x:.2f}' for x in ratios)})")
for frames in (1, 1000):
    try:
        runs = [line.split() for line in open(os.path.join(out, f"time{frames}")) if len(line.split()) == 5]
        if not runs:
            raise ValueError
        cpu = [float(r[1]) + float(r[2]) for r in runs]
        print(f"zorhost --frames {frames}: median of {len(runs)} runs: wall {median([float(r[0]) for r in runs]):.2f} s, "
              f"CPU {median(cpu):.2f} s (runs {', '.join(f'{c:.2f}' for c in cpu)}), "
              f"peak resident {median([int(r[3]) for r in runs])/1024:.1f} MB; "
              f"load average {', '.join(r[4] for r in runs)}")
    except (OSError, ValueError):
        print(f"zorhost --frames {frames}: not measured")
PY
