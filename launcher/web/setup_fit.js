// Fits the setup page to the screen. Where the dialog (its frame, caption
// and 495 x 376 client area, laid out at the table's positions) fits whole
// at full size, it is drawn so, at the table's places. Where it does not (a
// phone, either way round, a small window), the page shows the same
// controls laid out for a finger instead (body.kd-touch, setup.css): the
// pages as tabs across the top, each page's controls in lines down the
// screen, a group box as a framed section around its own controls, every
// control at least kMinTarget CSS pixels high and every text at least 16
// pixels, the memos as tall as their text, and "Nová hra" in a bar fixed at
// the screen's bottom edge. It is the very same elements, moved into lines
// and back, so the choices stay whatever the layout; the layout is chosen
// again when the window is resized or the phone turned (never while the
// player types into a field: the on-screen keyboard resizes the window).
//
// The lines come from the table: controls of one parent whose boxes share a
// height on the page make one line (a label and its field; two labels side
// by side; the icon and the title; a row of buttons), from the top down and
// in the table's order across; a spin edit lies
// between its down and up buttons, a combo box before its drop button, its
// list on a line of its own below.
'use strict';
const KelvadroFit = (() => {
  const kMinTarget = 44;  // CSS pixels high, every control of the layout for a finger
  const kMargin = 8;      // CSS pixels kept free at each side of the screen around the dialog
  const kLabelHeight = 13;  // a label's height on the page, for the table's labels have none

  let table = null;    // the layout table's controls (setup_page.js)
  let pages = null;    // each page's (and the bottom panel's) children in the dialog's order
  let full = null;     // the dialog's size at full size, as last drawn so
  let touch = false;

  const form = () => document.getElementById('kd-form');

  // The page's dialog as setup_page.js has built it from `controls`, the
  // layout table's rows.
  function attach(controls) {
    table = controls;
    pages = [...document.querySelectorAll('#kd-form .kd-page, #kd-form .kd-panel')].map((p) => ({
      element: p, children: [...p.children],
    }));
  }

  // The lines of the controls of one parent (`rows`, in the table's order),
  // top first (a row added to the table later may stand higher than the
  // one before it): a control shares the line of the one before it when
  // their boxes overlap in height; a group box (a section of its own) shares
  // none.
  function linesOf(rows) {
    const lines = [];
    const bottom = (c) => c.y + Math.max(c.height, kLabelHeight);
    const alone = (c) => c.kind == 'group';
    for (const c of [...rows].sort((a, b) => a.y - b.y)) {
      const line = lines[lines.length - 1];
      if (line && !alone(c) && !alone(line[0]) && line.some((d) => c.y < bottom(d) && d.y < bottom(c))) line.push(c);
      else lines.push([c]);
    }
    return lines;
  }

  // One line's elements, in the order a finger meets them; and what goes on
  // a line of its own below it (a combo box's list).
  function lineElements(line) {
    const on = [], below = [];
    for (const c of line) {
      const e = document.getElementById(c.name);
      const parts = e.kdParts || [];
      const part = (name) => parts.find((p) => p.classList.contains(name));
      if (c.kind == 'spin') on.push(part('kd-spin-down'), e, part('kd-spin-up'));
      else if (c.kind == 'combo') on.push(e, part('kd-drop')), below.push(part('kd-combo-list'));
      else on.push(e);
    }
    return {on: on.filter(Boolean), below: below.filter(Boolean)};
  }

  function makeLine(container, line) {
    const {on, below} = lineElements(line);
    const e = document.createElement('div');
    e.className = 'kd-line';
    e.dataset.kinds = line.map((c) => c.kind).join(' ');
    for (const element of on) e.appendChild(element);
    container.appendChild(e);
    for (const element of below) container.appendChild(element);
  }

  function toTouch() {
    for (const {element: page} of pages) {
      const index = page.classList.contains('kd-panel') ? -1 : Number(page.dataset.page);
      const rows = table.filter((c) => c.page == index);
      for (const line of linesOf(rows.filter((c) => !c.parent))) {
        if (line.length == 1 && line[0].kind == 'group') {
          const group = document.getElementById(line[0].name);
          page.appendChild(group);
          for (const inner of linesOf(rows.filter((c) => c.parent == line[0].name))) makeLine(group, inner);
        } else {
          makeLine(page, line);
        }
      }
    }
    // The memos wrap their lines on a narrow screen.
    for (const memo of document.querySelectorAll('#kd-form textarea')) memo.wrap = 'soft';
    document.body.classList.add('kd-touch');
  }

  function toDialog() {
    document.body.classList.remove('kd-touch');
    for (const {element, children} of pages) for (const child of children) element.appendChild(child);
    for (const line of document.querySelectorAll('#kd-form .kd-line')) line.remove();
    for (const c of table.filter((row) => row.kind == 'memo')) document.getElementById(c.name).wrap = c.wrap ? 'soft' : 'off';
  }

  // Whether the player is typing into one of the dialog's fields.
  const typing = () => {
    const e = document.activeElement;
    return !!e && form().contains(e) && (e.tagName == 'INPUT' && e.type != 'checkbox');
  };

  // Chooses the layout for the screen as it is now; true for the layout for a finger.
  function fit() {
    const f = form();
    if (!f || !table) return touch;
    if (!touch) full = {width: f.offsetWidth, height: f.offsetHeight};
    const fits = full.width + 2 * kMargin <= window.innerWidth && full.height + 2 * kMargin <= window.innerHeight;
    if (fits == touch && !typing()) {
      touch = !fits;
      if (touch) toTouch(); else toDialog();
    }
    f.dataset.layout = touch ? 'touch' : 'dialog';
    return touch;
  }

  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  document.addEventListener('focusout', () => setTimeout(fit, 0));
  return {attach, fit, kMinTarget};
})();
