// A phone held sideways in Debian's chromium, and the helpers to drive the
// page along a plan from web_flow_plan. Shared by the browser test and the
// web benchmark.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

export const viewport = { width: 844, height: 390 };
export const pixelRatio = 2;

// The system's chromium; playwright never downloads one.
export function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error("no chromium on PATH (Debian package: chromium)");
}

const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// A browser with a new, empty profile; close() also deletes the profile.
export async function launchPhone({ blockServiceWorkers = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kids-web-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: flags, headless: true, viewport,
    deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true,
    serviceWorkers: blockServiceWorkers ? "block" : "allow",
  });
  const page = context.pages()[0] || await context.newPage();
  return {
    context, page,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const waitReady = (page) =>
  page.waitForFunction(() => window.kidsReady === true, null, { timeout: 30000 });
export const waitScene = (page, scene, timeout = 20000) =>
  page.waitForFunction((s) => window.kidsScene === s, scene, { timeout, polling: "raf" });
export const waitFrames = (page, n) => page.evaluate((count) => new Promise((done) => {
  let left = count;
  const tick = () => (--left <= 0 ? done() : requestAnimationFrame(tick));
  requestAnimationFrame(tick);
}), n);

// Engine pixels (lower-left origin) of the plan to the page's CSS pixels.
export const toPage = (plan, x, y) => ({ x: x / pixelRatio, y: (plan.height - y) / pixelRatio });

// Plays the plan's touches one animation frame apart as the plan's frames
// are, through the browser's own touch input; ends once its last frame passed.
export async function replay(page, context, plan) {
  const cdp = await context.newCDPSession(page);
  let frame = 0;
  for (const e of plan.events) {
    if (e.frame > frame) await waitFrames(page, e.frame - frame);
    frame = e.frame;
    const p = toPage(plan, e.x, e.y);
    const type = { down: "touchStart", move: "touchMove", up: "touchEnd" }[e.type];
    await cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: e.type === "up" ? [] : [{ x: p.x, y: p.y, id: 1 }],
    });
  }
  await waitFrames(page, plan.frames - frame);
  await cdp.detach();
}

// A tap of one finger at engine pixels of the plan.
export async function tap(page, context, plan, at) {
  const cdp = await context.newCDPSession(page);
  const p = toPage(plan, at.x, at.y);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await waitFrames(page, 1);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// From the menu to the album, answering the consent card first on a fresh install.
export async function menuToAlbum(page, context, plan, { fresh }) {
  await waitScene(page, "Menu");
  await waitFrames(page, plan.menuSettleFrames);
  if (fresh) {
    await tap(page, context, plan, plan.menuTaps["Canvas/Consent/Card/Accept"]);
    await waitFrames(page, 10);
  }
  await tap(page, context, plan, plan.menuTaps["Canvas/Menu/Album"]);
  await waitScene(page, "Album");
  await waitFrames(page, 3);
}
