// Figures of the web build in headless chromium (software WebGL, no GPU):
// node web_bench.mjs --url URL --plan PLAN.json [--runs N]
// - first load: bytes on the wire (compressed, headers included) of a first
//   visit, until the first scene is up; over the 3 MB budget fails the run;
// - navigation to the first drawn frame (median of N cold visits);
// - the album's packages fetched when it is first opened (bytes on the wire);
// - tracing the first shape: animation-frame interval and the frame's own
//   work (engine step, draw list, WebGL calls) while a finger traces.
import fs from "node:fs";
import { launchPhone, menuToAlbum, replay, waitReady } from "../../tests/web/phone.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
const plan = JSON.parse(fs.readFileSync(args.plan, "utf8"));
const runs = Number(args.runs || 3);
const budget = 3 * 1024 * 1024;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

async function coldVisit() {
  const phone = await launchPhone({ blockServiceWorkers: true });
  const { page, context } = phone;
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await page.goto(args.url);
  await waitReady(page);
  const firstFrameMs = await page.evaluate(() => Module.kidsFirstFrameMs);
  await phone.close();
  return { bytes, firstFrameMs };
}

const visits = [];
for (let i = 0; i < runs; ++i) visits.push(await coldVisit());

const phone = await launchPhone({ blockServiceWorkers: true });
// The album's packages: bytes on the wire, from the tap to the album shown.
const packCdp = await phone.context.newCDPSession(phone.page);
await packCdp.send("Network.enable");
const packUrls = new Map();
let packBytes = 0;
packCdp.on("Network.responseReceived", (e) => {
  if (/\/packs\//.test(e.response.url)) packUrls.set(e.requestId, e.response.url);
});
packCdp.on("Network.loadingFinished", (e) => {
  if (packUrls.has(e.requestId)) packBytes += e.encodedDataLength;
});
await phone.page.goto(args.url);
await waitReady(phone.page);
const albumStart = Date.now();
await menuToAlbum(phone.page, phone.context, plan, { fresh: true });
const albumMs = Date.now() - albumStart;
const albumPackBytes = packBytes, albumPackCount = packUrls.size;
await phone.page.evaluate(() => {
  window.kidsIntervals = [];
  let last = performance.now();
  const tick = (now) => {
    window.kidsIntervals.push(now - last);
    last = now;
    if (window.kidsRecording !== false) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
const before = await phone.page.evaluate(() => ({ ...Module.kidsFrames }));
await replay(phone.page, phone.context, plan);
const tracing = await phone.page.evaluate(() => {
  window.kidsRecording = false;
  return { intervals: window.kidsIntervals.slice(1), frames: { ...Module.kidsFrames } };
});
await phone.close();

const bytes = median(visits.map((v) => v.bytes));
const result = {
  firstLoadBytes: bytes,
  firstLoadBudgetBytes: budget,
  navigationToFirstFrameMs: median(visits.map((v) => v.firstFrameMs)),
  // Menu settle, consent and album taps and the album's packages, on localhost.
  albumPackagesBytes: albumPackBytes,
  albumPackages: albumPackCount,
  menuToAlbumMs: albumMs,
  tracingFrameIntervalMs: {
    mean: tracing.intervals.reduce((a, b) => a + b, 0) / tracing.intervals.length,
    p95: percentile(tracing.intervals, 0.95),
    frames: tracing.intervals.length,
  },
  // The page's own counter covers every frame since start; the difference is the tracing.
  frameWorkMeanMs: (tracing.frames.meanWorkMs * tracing.frames.frames -
                    before.meanWorkMs * before.frames) / (tracing.frames.frames - before.frames),
  frameWorkMaxMs: tracing.frames.maxWorkMs,
};
console.log(JSON.stringify(result, null, 2));
console.log(`first load ${(bytes / 1048576).toFixed(2)} MB compressed (budget 3 MB), ` +
            `first frame after ${result.navigationToFirstFrameMs.toFixed(0)} ms, tracing frames ` +
            `${result.tracingFrameIntervalMs.mean.toFixed(1)} ms apart (p95 ` +
            `${result.tracingFrameIntervalMs.p95.toFixed(1)}), work ${result.frameWorkMeanMs.toFixed(2)} ms a frame, ` +
            `album packages ${(albumPackBytes / 1048576).toFixed(2)} MB in ${albumPackCount} files`);
if (bytes > budget) {
  console.error("first load over its budget");
  process.exitCode = 1;
}
