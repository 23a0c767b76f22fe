// Marks the page benchmarks read, installed in the page before its own scripts. In epoch
// milliseconds on window.benchMarks (and as user timings, so that a trace shows them): when the
// document starts; when the run button is first enabled; when the page first learns that the scan job completed (event
// stream or poll answer); when it asks for the result and has its headers; and the first frame
// after the overview heading appears.
export function installPageMarks() {
  const marks = {};
  window.benchMarks = marks;
  const now = () => performance.timeOrigin + performance.now();
  const markOnce = (name) => {
    if (marks[name] !== undefined) return;
    marks[name] = now();
    performance.mark(`bench:${name}`);
  };
  // The document exists and no script of the page has run yet.
  markOnce('pageStart');
  const seeStatus = (status) => {
    if (status && status.state === 'completed') markOnce('completed');
  };

  const originalFetch = window.fetch.bind(window);
  window.benchFetch = originalFetch;
  window.fetch = async (input, init) => {
    const url = String(input instanceof window.Request ? input.url : input);
    if (url.endsWith('/invoke/get_telvora_scan_result')) {
      markOnce('resultRequested');
      // Kept so that the floor asks for the same result the same way.
      window.benchResultRequest = { url, init };
    }
    const response = await originalFetch(input, init);
    if (url.endsWith('/invoke/get_telvora_scan_result')) markOnce('resultHeaders');
    if (url.endsWith('/invoke/get_telvora_scan_job')) {
      response
        .clone()
        .json()
        .then(seeStatus, () => undefined);
    }
    return response;
  };

  const OriginalEventSource = window.EventSource;
  window.EventSource = class extends OriginalEventSource {
    constructor(...args) {
      super(...args);
      this.addEventListener('telvora://scan-job', (event) => {
        try {
          seeStatus(JSON.parse(event.data));
        } catch {
          // Not a status: nothing to mark.
        }
      });
    }
  };

  new window.MutationObserver(() => {
    const run = document.querySelector('.topbar-form button[type="submit"]');
    if (run && !run.disabled) markOnce('interactive');
    if (marks.painted === undefined && marks.overviewShown === undefined) {
      if (document.getElementById('overview-title')) {
        markOnce('overviewShown');
        // The frame that draws the overview, then the task after it: the paint has happened.
        window.requestAnimationFrame(() => {
          const channel = new window.MessageChannel();
          channel.port1.onmessage = () => markOnce('painted');
          channel.port2.postMessage(null);
        });
      }
    }
  }).observe(document, { subtree: true, childList: true, attributes: true });
}

export async function waitForMark(page, name, timeout = 300_000) {
  await page.waitForFunction((mark) => window.benchMarks?.[mark] !== undefined, name, {
    timeout,
    polling: 20,
  });
  return page.evaluate(() => ({ ...window.benchMarks }));
}
