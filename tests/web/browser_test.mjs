// The web build in Debian's chromium, in a phone-sized landscape viewport with
// touch: node browser_test.mjs --url URL --plan PLAN.json --out DIR
// The page loads, the start screen leads on to the menu, the album opens from
// it (its files fetched as packages with the page's bar unless the background
// brought them first), the rest of the game comes in the background, a
// finger traces the first shape, its stars are in localStorage after a reload
// and the album shows them; a missing or damaged download, a damaged file
// inside a good package, a package that cannot be fetched and a storage that
// refuses every write each show their message. A screenshot of each step
// goes to DIR.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launchPhone, menuToAlbum, pixelRatio, replay as replayPlan, tap, toPage as planToPage,
         viewport, waitFrames, waitReady, waitScene } from "./phone.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
const url = args.url;
const plan = JSON.parse(fs.readFileSync(args.plan, "utf8"));
const out = args.out || "out/web-test";
fs.mkdirSync(out, { recursive: true });

// The plan was made for the phone's drawing buffer.
assert.equal(plan.width, viewport.width * pixelRatio, "plan made for another width");
assert.equal(plan.height, viewport.height * pixelRatio, "plan made for another height");

// Each case gets a browser of its own with a new, empty profile.
async function withPhone(name, fn, options = {}) {
  const phone = await launchPhone(options);
  const { page, context } = phone;
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  try {
    await fn(page, context);
    console.log(`ok   ${name}`);
  } catch (e) {
    await page.screenshot({ path: path.join(out, `failed-${name}.png`) }).catch(() => {});
    console.log(`FAIL ${name}: ${e.message}\n  page log:\n    ${log.slice(-30).join("\n    ")}`);
    process.exitCode = 1;
  } finally {
    await phone.close();
  }
}

// Every package of the chosen language is here (fetched in the background).
const waitBackground = (page) => page.waitForFunction(() => Module.kidsBackgroundDone === true,
                                                       null, { timeout: 90000, polling: 250 });
const shot = (page, file) => page.screenshot({ path: path.join(out, file) });
const toPage = (x, y) => planToPage(plan, x, y);
const replay = (page, context) => replayPlan(page, context, plan);

// How much of the tile's neighbourhood is star gold: earned stars are drawn
// in it, empty ones are not.
const goldAround = (page, at) => page.evaluate(({ x, y, ratio }) => {
  const canvas = document.getElementById("canvas");
  const copy = document.createElement("canvas");
  const size = 140 * ratio;
  copy.width = copy.height = size;
  const g = copy.getContext("2d");
  g.drawImage(canvas, x * ratio - size / 2, y * ratio - size / 2, size, size, 0, 0, size, size);
  const px = g.getImageData(0, 0, size, size).data;
  let gold = 0;
  for (let i = 0; i < px.length; i += 4)
    if (px[i] > 200 && px[i + 1] > 150 && px[i + 1] < 230 && px[i + 2] < 90) ++gold;
  return gold / (size * size);
}, { ...at, ratio: pixelRatio });

// The scene packages the page asked for, by name, in order. A package of
// voices in a language is named after it ("Album.fr").
const languageOf = (pack) => (/\.([a-z]{2})$/.exec(pack) || [])[1] || "";
const packsFetched = (page) => {
  const names = [];
  page.on("request", (r) => {
    const m = /\/packs\/([^/?]+)\.pack/.exec(r.url());
    if (m) names.push(m[1]);
  });
  return names;
};

await withPhone("trace-stars-survive-reload", async (page, context) => {
  const started = Date.now();
  const packs = packsFetched(page);
  await page.goto(url);
  await waitReady(page);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [plan.width, plan.height], "canvas is not the screen at the pixel ratio");
  assert.equal(await page.evaluate(() => window.kidsScene), "Logo");
  // The progress bar ran to its end and the loading cover is gone.
  assert.equal(await page.locator("#bar").getAttribute("aria-valuenow"), "100");
  assert.equal(await page.locator("#loading").isVisible(), false);
  await shot(page, "01-start.png");

  await waitScene(page, "Menu");
  await waitFrames(page, plan.menuSettleFrames);
  await shot(page, "02-menu.png");
  const beforeAlbum = [...packs];
  await menuToAlbum(page, context, plan, { fresh: true });
  await shot(page, "02-album.png");
  // The album's files came as packages of their own (the ones it shares with
  // the tracing screen and with the lessons too), under the page's bar.
  for (const need of ["shared", "Album-Game", "Album"])
    assert.ok(packs.includes(need), `the album came without ${need}: ${packs}`);
  // The bar shows when the child waits for them (not when they came first).
  if (!beforeAlbum.includes("Album"))
    assert.ok(await page.evaluate(() => window.kidsFetches) >= 1, "no bar while the album came");
  assert.equal(await page.locator("#loading").isVisible(), false, "the bar stayed up");
  const tile = toPage(plan.events[0].x, plan.events[0].y);
  const goldBefore = await goldAround(page, tile);

  // The loudest sample Web Audio was handed while the finger traced.
  await page.evaluate(() => {
    const node = Module.kidsAudio.node, fill = node.onaudioprocess;
    window.kidsPeak = 0;
    node.onaudioprocess = (ev) => {
      fill(ev);
      for (const x of ev.outputBuffer.getChannelData(0)) window.kidsPeak = Math.max(window.kidsPeak, Math.abs(x));
    };
  });
  await replay(page, context);
  assert.equal(await page.evaluate(() => window.kidsScene), "Game");
  await shot(page, "03-traced.png");
  assert.ok(packs.includes("Game"), `the tracing screen came without its package: ${packs}`);
  const peak = await page.evaluate(() => window.kidsPeak);
  assert.ok(peak > 0.01, `no sound reached Web Audio while tracing (peak ${peak})`);
  assert.ok(await page.evaluate(() => document.fullscreenElement !== null),
            "the first tap did not take the page full screen");
  const stored = await page.evaluate((k) => localStorage.getItem(k), plan.starsKey);
  assert.ok(stored !== null, `no ${plan.starsKey} in localStorage after tracing`);
  const stars = JSON.parse(stored);
  assert.ok(Number.isInteger(stars) && stars >= 1 && stars <= 3, `stars stored as ${stored}`);
  // The rest of the game came in the background, each package once, and in
  // English (the default) no other language's voices.
  await waitBackground(page);
  assert.equal(new Set(packs).size, packs.length, `a package came twice: ${packs}`);
  assert.deepEqual(packs.filter(languageOf), [], "voices of another language came");
  assert.ok(packs.length > 4, `the background brought nothing: ${packs}`);

  await page.reload();
  await waitReady(page);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), plan.starsKey), stored);
  await menuToAlbum(page, context, plan, { fresh: false });
  await shot(page, "04-album-after-reload.png");
  const goldAfter = await goldAround(page, tile);
  // One earned star alone covers about 0.5 % of the region; none covers nothing.
  assert.ok(goldAfter > goldBefore + 0.002,
            `album tile shows no stars (gold ${goldBefore.toFixed(3)} -> ${goldAfter.toFixed(3)})`);
  assert.equal(await page.locator("#error").isVisible(), false, "an error shows on a good run");
  const figures = await page.evaluate(() => ({ first: Module.kidsFirstFrameMs, frames: Module.kidsFrames }));
  console.log(`     first frame after ${figures.first.toFixed(0)} ms (reload), frame work mean ` +
              `${figures.frames.meanWorkMs.toFixed(2)} ms, ${((Date.now() - started) / 1000).toFixed(1)} s`);
});

await withPhone("plays-offline-after-first-visit", async (page, context) => {
  const packs = packsFetched(page);
  await page.goto(url);
  await waitReady(page);
  // The service worker has the whole build once it is active, and the scenes
  // never opened come into its cache in the background.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: 60000, polling: 500 });
  await waitBackground(page);
  const kept = new Set(packs);
  await page.waitForFunction((want) => caches.keys().then((keys) => Promise.all(
    keys.map((k) => caches.open(k).then((c) => c.keys())))).then((all) => all.flat()
      .filter((r) => r.url.includes("/packs/")).length >= want), kept.size,
                             { timeout: 30000, polling: 500 });
  await context.setOffline(true);
  await page.reload();
  await waitReady(page);
  assert.equal(await page.evaluate(() => window.kidsScene), "Logo");
  assert.equal(await page.locator("#error").isVisible(), false);
  await shot(page, "05-offline.png");
  // Offline, screens never opened before open and play.
  await menuToAlbum(page, context, plan, { fresh: true });
  assert.equal(await page.evaluate(() => window.kidsScene), "Album");
  await replay(page, context);
  assert.equal(await page.evaluate(() => window.kidsScene), "Game");
  assert.equal(await page.locator("#error").isVisible(), false, "offline play showed an error");
  await shot(page, "05-offline-traced.png");
  // Held upright, the page asks for the phone to be turned.
  assert.equal(await page.locator("#rotate").isVisible(), false);
  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  await page.locator("#rotate").waitFor({ state: "visible", timeout: 5000 });
  await shot(page, "05-upright.png");
});

// With French chosen, the French voices come with the scenes, and no other
// language's.
await withPhone("only-the-chosen-languages-voices", async (page) => {
  const packs = packsFetched(page);
  await page.addInitScript(() => localStorage.setItem("settings_language", JSON.stringify("fr")));
  await page.goto(url);
  await waitReady(page);
  // The packages come in the index's order, where the other languages' come
  // before the French ones.
  for (let i = 0; i < 600 && !packs.some(languageOf); ++i) await page.waitForTimeout(250);
  await page.waitForTimeout(1000);
  const languages = [...new Set(packs.map(languageOf).filter(Boolean))];
  assert.deepEqual(languages, ["fr"], `voices came in ${languages}: ${packs}`);
});

for (const [name, fulfil] of [
  ["missing-download", (route) => route.fulfill({ status: 404, body: "not found" })],
  ["damaged-download", async (route) => {
    const real = await route.fetch();
    const body = Buffer.from(await real.body());
    for (let i = 0; i < body.length; i += 7) body[i] ^= 0x5a;  // same size, other bytes
    await route.fulfill({ response: real, body });
  }],
]) {
  await withPhone(name, async (page) => {
    await page.route("**/index.data", fulfil);
    await page.goto(url);
    const error = page.locator("#error");
    await error.waitFor({ state: "visible", timeout: 30000 });
    const text = await page.locator("#error-text").innerText();
    assert.match(text, /could not (start|be downloaded)|missing or damaged/, `message: ${text}`);
    await shot(page, `06-${name}.png`);
  }, { blockServiceWorkers: true });
}

// One file's bytes changed inside a package that is otherwise whole: the page
// names the file, and the album still opens without it.
await withPhone("damaged-file-in-a-package", async (page, context) => {
  let damaged = "";
  await page.route("**/packs/Album-Game.pack", async (route) => {
    const real = await route.fetch();
    const body = Buffer.from(await real.body());
    const indexBytes = body.readUInt32LE(12);
    const index = JSON.parse(body.subarray(16, 16 + indexBytes).toString("utf8"));
    const file = index.files.find((f) => f.path.endsWith(".png") && f.size > 64);
    damaged = file.path;
    body[16 + indexBytes + file.offset + Math.floor(file.size / 2)] ^= 0x5a;
    await route.fulfill({ response: real, body });
  });
  await page.goto(url);
  await waitReady(page);
  await menuToAlbum(page, context, plan, { fresh: true });
  const error = page.locator("#error");
  await error.waitFor({ state: "visible", timeout: 10000 });
  const text = await page.locator("#error-text").innerText();
  assert.match(text, /damaged/, `message: ${text}`);
  assert.ok(text.includes(damaged), `the message does not name ${damaged}: ${text}`);
  assert.equal(await page.evaluate(() => window.kidsScene), "Album");
  await shot(page, "08-damaged-file-in-package.png");
}, { blockServiceWorkers: true });

// Mean brightness (0-255) of the whole canvas.
const brightness = (page) => page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  const copy = document.createElement("canvas");
  copy.width = 160;
  copy.height = 80;
  const g = copy.getContext("2d");
  g.drawImage(canvas, 0, 0, copy.width, copy.height);
  const px = g.getImageData(0, 0, copy.width, copy.height).data;
  let sum = 0;
  for (let i = 0; i < px.length; i += 4) sum += (px[i] + px[i + 1] + px[i + 2]) / 3;
  return sum / (px.length / 4);
});

// A package that cannot be fetched: the message shows, and the menu starts
// again (not left under its fade to black) and plays on.
await withPhone("package-not-fetched", async (page, context) => {
  await page.route("**/packs/Album-Game.pack", (route) => route.fulfill({ status: 404, body: "not found" }));
  await page.goto(url);
  await waitReady(page);
  await waitScene(page, "Menu");
  await waitFrames(page, plan.menuSettleFrames);
  await tap(page, context, plan, plan.menuTaps["Canvas/Consent/Card/Accept"]);
  await waitFrames(page, 10);
  const menuLight = await brightness(page);
  await tap(page, context, plan, plan.menuTaps["Canvas/Menu/Album"]);
  const error = page.locator("#error");
  await error.waitFor({ state: "visible", timeout: 10000 });
  assert.match(await page.locator("#error-text").innerText(), /could not be downloaded/);
  await waitFrames(page, 60);
  assert.equal(await page.evaluate(() => window.kidsScene), "Menu");
  const light = await brightness(page);
  assert.ok(light > menuLight * 0.8, `the menu stayed dark (${light.toFixed(0)}, was ${menuLight.toFixed(0)})`);
  assert.equal(await page.locator("#loading").isVisible(), false, "the bar stayed over the menu");
  const frames = await page.evaluate(() => Module.kidsFrames.frames);
  await waitFrames(page, 40);
  assert.ok(await page.evaluate(() => Module.kidsFrames.frames) > frames, "frames stopped");
  await shot(page, "09-package-not-fetched.png");
}, { blockServiceWorkers: true });

await withPhone("storage-refuses-writes", async (page, context) => {
  await page.addInitScript(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  await page.goto(url);
  await waitReady(page);
  await menuToAlbum(page, context, plan, { fresh: true });
  // The consent answer was the first value the store could not keep.
  const notice = page.locator("#notice");
  await notice.waitFor({ state: "visible", timeout: 10000 });
  assert.match(await notice.innerText(), /will not be kept/);
  await shot(page, "07-storage-refused.png");
  // The whole shape is traced and won: the session plays on without storage.
  await replay(page, context);
  assert.equal(await page.evaluate(() => window.kidsScene), "Game");
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), plan.starsKey), null);
  const frames = await page.evaluate(() => Module.kidsFrames.frames);
  await waitFrames(page, 40);
  assert.ok(await page.evaluate(() => Module.kidsFrames.frames) > frames, "frames stopped");
}, { blockServiceWorkers: true });
