// The setup page: the dialog built from the launcher's layout table (page,
// kind, name, position, size, text, range of every control), kd.ini kept in
// localStorage as text (setup_storage.js) and read and written by the
// launcher's own rules (setup.wasm), "Nová hra" opening the game page with
// the five characters, and the settings saved when a choice changes and
// when the page is left or closed. Where the browser will not keep them (its
// storage full or switched off) they hold for the visit, and the page says
// so once a visit, above the dialog.
//
// The dialog is drawn at the table's places where it fits the screen, and
// laid out for a finger where it does not (setup_fit.js): the same elements
// either way.
//
// Every text comes from setup.wasm in the page's language, which it chooses
// as KDSetup does: the page's language switch (outside the dialog, kept in
// localStorage beside kd.ini, not in it), else the browser's first preferred
// language. The game page is opened in the same language (game.html?2_AFA#lang=en).
'use strict';
const kDialogFont = '"Kelvadro Dialog"';  // setup.css

KelvadroSetup().then((logic) => {
  const storage = KdSetupStorage.open(() => window.localStorage, () => window.sessionStorage);
  const call = (name, types, args) => logic.ccall(name, 'string', types, args);
  const preferred = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  let language = call('kd_setup_language', ['string', 'string'], [KdSetupStorage.readLanguage(storage), preferred]);
  let layout = JSON.parse(call('kd_setup_layout', ['string'], [language]));
  const client = document.getElementById('kd-form-client');
  client.style.width = layout.width + 'px';
  client.style.height = layout.height + 'px';
  // The dialog's fonts and the title's colour, from the table too.
  const form = document.getElementById('kd-form');
  form.style.setProperty('--kd-font-size', layout.fontHeight + 'px');
  form.style.setProperty('--kd-button-font-size', layout.buttonFontHeight + 'px');
  form.style.setProperty('--kd-title-font-size', layout.titleFontHeight + 'px');
  form.style.setProperty('--kd-title-colour', `rgb(${layout.titleColour.join(',')})`);

  const notebook = document.createElement('div');
  notebook.className = 'kd-notebook';
  notebook.style.height = (layout.height - layout.panelHeight) + 'px';
  const tabs = document.createElement('div');
  tabs.className = 'kd-tabs';
  tabs.setAttribute('role', 'tablist');
  notebook.appendChild(tabs);
  const pages = layout.pages.map((caption, i) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.className = 'kd-tab';
    tab.setAttribute('role', 'tab');
    tab.addEventListener('click', () => show(i));
    tabs.appendChild(tab);
    const page = document.createElement('div');
    page.className = 'kd-page';
    page.dataset.page = i;
    page.setAttribute('role', 'tabpanel');
    notebook.appendChild(page);
    return {tab, page};
  });
  const panel = document.createElement('div');
  panel.className = 'kd-panel';
  panel.style.height = layout.panelHeight + 'px';
  client.appendChild(notebook);
  client.appendChild(panel);
  // The place for a pasted link shows under the falls page (the last) only,
  // so the four pages keep what lies below the dialog as it was.
  const pasteBox = document.getElementById('kd-falls-paste');
  function show(i) {
    pages.forEach((p, j) => {
      p.page.hidden = i != j;
      p.tab.setAttribute('aria-selected', i == j);
    });
    pasteBox.hidden = i != pages.length - 1;
    // (the line of today's fall follows the clock: a new day may have begun)
    if (i == pages.length - 1) fallsPage.showToday();
  }

  const controls = {};
  for (const c of layout.controls) {
    const parent = c.page < 0 ? panel : pages[c.page].page;
    const element = makeControl(c);
    element.classList.add('kd-control', 'kd-' + c.kind);
    element.id = c.name;
    element.style.left = c.x + 'px';
    element.style.top = c.y + 'px';
    if (c.width) element.style.width = c.width + 'px';
    if (c.height) element.style.height = c.height + 'px';
    parent.appendChild(element);
    for (const part of element.kdParts || []) parent.appendChild(part);
    controls[c.name] = {row: c, element};
  }

  // The controls without their texts, which showTexts puts in.
  function makeControl(c) {
    switch (c.kind) {
    case 'group': { const e = document.createElement('fieldset'); e.appendChild(document.createElement('legend')); return e; }
    case 'label': case 'title': return document.createElement('div');
    case 'memo': { const e = document.createElement('textarea'); e.readOnly = true; e.wrap = c.wrap ? 'soft' : 'off';
      e.style.overflowY = c.scroll ? 'scroll' : c.scrollWhenLonger ? 'auto' : 'hidden'; return e; }
    case 'combo': return KelvadroControls.combo(c);
    case 'check': { const e = document.createElement('label'); const box = document.createElement('input');
      box.type = 'checkbox'; e.appendChild(box); e.appendChild(document.createTextNode('')); return e; }
    case 'spin': { const e = KelvadroControls.spin(c, (text) =>
        logic.ccall('kd_setup_spin_value', 'number', ['string', 'number', 'number'], [text, c.min, c.max]));
      e.addEventListener('blur', () => { e.value = call('kd_setup_spin_after_focus_loss', ['string', 'number', 'number'], [e.value, c.min, c.max]); });
      return e; }
    case 'picture': { const e = document.createElement('img'); e.src = 'kelvadro.png'; e.alt = ''; return e; }
    case 'button': { const e = document.createElement('button'); e.type = 'button'; return e; }
    case 'list': return makeList(c);
    }
    return document.createElement('div');
  }

  // A list of rows in columns with one row chosen (the kept falls): a
  // listbox whose rows hold a cell for each column, its header the columns'
  // captions; a click or the arrow keys choose a row, Enter and a double
  // click act on it as the page's first button does.
  function makeList(c) {
    const e = document.createElement('div');
    e.setAttribute('role', 'listbox');
    e.tabIndex = 0;
    const head = document.createElement('div');
    head.className = 'kd-list-head';
    head.setAttribute('aria-hidden', 'true');
    const body = document.createElement('div');
    body.className = 'kd-list-body';
    e.appendChild(head);
    e.appendChild(body);
    e.kdRows = [];
    e.kdChosen = -1;
    e.kdChoose = (i) => {
      e.kdChosen = i;
      [...body.children].forEach((row, j) => row.setAttribute('aria-selected', i == j));
      if (body.children[i]) body.children[i].scrollIntoView({block: 'nearest'});
    };
    e.addEventListener('keydown', (event) => {
      const n = body.children.length;
      if (!n) return;
      if (event.key == 'ArrowDown' || event.key == 'ArrowUp') {
        event.preventDefault();
        const step = event.key == 'ArrowDown' ? 1 : -1;
        e.kdChoose(Math.max(0, Math.min(n - 1, (e.kdChosen < 0 ? (step > 0 ? -1 : n) : e.kdChosen) + step)));
      } else if (event.key == 'Enter' && e.kdChosen >= 0) {
        event.preventDefault();
        e.dispatchEvent(new Event('kd-act'));
      }
    });
    return e;
  }

  // The list's rows: `rows`, each its cells' texts.
  function fillList(e, rows) {
    const body = e.querySelector('.kd-list-body');
    body.textContent = '';
    rows.forEach((cells, i) => {
      const row = document.createElement('div');
      row.className = 'kd-list-row';
      row.setAttribute('role', 'option');
      for (const text of cells) {
        const cell = document.createElement('span');
        cell.textContent = text;
        row.appendChild(cell);
      }
      row.addEventListener('click', () => e.kdChoose(i));
      row.addEventListener('dblclick', () => { e.kdChoose(i); e.dispatchEvent(new Event('kd-act')); });
      body.appendChild(row);
    });
    e.kdChoose(rows.length ? 0 : -1);
  }

  // The language switch: each language by its own name.
  const switcher = document.getElementById('kd-languages');
  const languageButtons = layout.languages.map((l) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'kd-language';
    b.lang = l.code;
    b.dataset.language = l.code;
    b.textContent = l.name;
    b.addEventListener('click', () => switchTo(l.code));
    switcher.appendChild(b);
    return b;
  });

  // What the page says, once a visit, when the browser would not keep a
  // choice: above the dialog, in the page's language.
  const unkept = document.createElement('p');
  unkept.id = 'kd-storage-note';
  unkept.className = 'kd-storage-note';
  unkept.setAttribute('role', 'status');
  unkept.hidden = true;
  switcher.after(unkept);
  function kept(written) {
    if (written || KdSetupStorage.told(storage)) return;
    KdSetupStorage.tell(storage);
    unkept.hidden = false;
  }
  // (the choice of tilting is kept by setup_steering.js)
  window.addEventListener('kd-unkept', () => kept(false));

  // Every text of the page in the layout's language.
  function showTexts() {
    document.documentElement.lang = layout.language;
    document.title = layout.caption;
    document.getElementById('kd-form-caption').textContent = layout.caption;
    document.getElementById('kd-pad-keys').textContent = layout.padNote;
    KelvadroSteering.showTexts(layout);
    switcher.setAttribute('aria-label', layout.languageSwitch);
    unkept.textContent = layout.storageUnkept;
    for (const b of languageButtons) b.setAttribute('aria-pressed', b.dataset.language == layout.language);
    layout.pages.forEach((caption, i) => { pages[i].tab.textContent = caption; });
    for (const c of layout.controls) {
      const e = controls[c.name].element;
      switch (c.kind) {
      case 'group': e.querySelector('legend').textContent = c.caption; break;
      case 'label': case 'title': case 'button': e.textContent = c.caption; break;
      case 'check': e.lastChild.textContent = c.caption; break;
      case 'memo': e.value = c.lines.join('\n'); break;
      case 'list': {
        const head = e.querySelector('.kd-list-head');
        head.textContent = '';
        for (const caption of c.lines) {
          const cell = document.createElement('span');
          cell.textContent = caption;
          head.appendChild(cell);
        }
        e.setAttribute('aria-label', layout.controls.find((d) => d.name == 'Label10').caption);
        break;
      }
      }
    }
  }

  function switchTo(code) {
    const written = KdSetupStorage.writeLanguage(storage, code);
    language = code;
    layout = JSON.parse(call('kd_setup_layout', ['string'], [language]));
    showTexts();
    fallsPage.showTexts();
    KelvadroFit.fit();
    kept(written);
  }

  const combo = controls.ComboBox1.element, spin = controls.SpinEdit1.element;
  const effects = controls.CheckBox2.element.querySelector('input');
  const sound = controls.CheckBox1.element.querySelector('input');
  const items = controls.ComboBox1.row.lines;
  function choices() {
    const spinRow = controls.SpinEdit1.row;
    return [logic.ccall('kd_setup_combo_item', 'number', ['string'], [combo.value]),
            logic.ccall('kd_setup_spin_value', 'number', ['string', 'number', 'number'], [spin.value, spinRow.min, spinRow.max]),
            effects.checked ? 1 : 0, sound.checked ? 1 : 0];
  }

  // kd.ini's text goes to the launcher's rules as its UTF-8 bytes, whatever
  // its size and whatever it holds (NUL too), as a file's bytes would: on the
  // program's heap, never its stack.
  function putIni() {
    const bytes = new TextEncoder().encode(KdSetupStorage.readIni(storage));
    const at = logic.ccall('kd_setup_ini_buffer', 'number', ['number'], [bytes.length]);
    logic.HEAPU8.set(bytes, at);
  }

  // FormCreate: kd.ini's text from localStorage, by the launcher's rules.
  putIni();
  const stored = JSON.parse(call('kd_setup_read', [], []));
  combo.value = stored[0] >= 0 && stored[0] < items.length ? items[stored[0]] : '';
  spin.value = stored[1];
  effects.checked = stored[2];
  sound.checked = stored[3];

  // FormDestroy: leaving or closing the page stores the four choices; so
  // does each change, so that a browser that will not keep them is found
  // out while the player is there to be told. (Nothing a write refuses is
  // lost: the text holds for the visit, setup_storage.js.)
  function save() {
    const c = choices();
    putIni();
    const at = logic.ccall('kd_setup_write', 'number', ['number', 'number', 'number', 'number'], c);
    if (!at) return false;
    const size = logic.ccall('kd_setup_result_size', 'number', [], []);
    const text = new TextDecoder().decode(logic.HEAPU8.subarray(at, at + size));
    return KdSetupStorage.writeIni(storage, text);
  }
  const saveChange = () => kept(save());
  client.addEventListener('change', saveChange);
  client.addEventListener('input', saveChange);
  window.addEventListener('pagehide', save);
  document.addEventListener('visibilitychange', () => { if (document.hidden) save(); });

  // "Nová hra": the game page with the five characters, in the page's
  // language, steered by tilting where that is chosen (setup_steering.js).
  controls.Button1.element.addEventListener('click', () => {
    const c = choices();
    const parameterString = call('kd_setup_parameter_string', ['number', 'number', 'number', 'number'], c);
    KelvadroSteering.beforeGame().then((tilt) => {
      window.location.href = 'game.html?' + encodeURIComponent(parameterString) + '#lang=' + language + tilt;
    });
  });
  // The fifth page, the kept falls (setup_falls.js): listed best first,
  // watched on the game page, saved as a file, their link copied, raced; a
  // pasted link or a dropped fall file checked, then watched or raced by
  // the two buttons beside it; today's fall started, with its line beside
  // its button; and this page's own address with a fall in it (#fall=...,
  // #day=...&fall=...) opens it.
  const fallsPage = (() => {
    const falls = KelvadroFalls.make(logic);
    const list = controls.ListView1.element, note = controls.Label11.element;
    let shown = [];
    const pasteLabel = document.getElementById('kd-falls-paste-label');
    const paste = document.getElementById('kd-falls-paste-input');
    const pasteWatch = document.getElementById('kd-falls-paste-watch');
    const pasteRace = document.getElementById('kd-falls-paste-race');
    // The fall the field holds, checked: {text, file, day}; null for none.
    let held = null;
    const say = (text) => { note.textContent = text; };
    const pad = (n) => String(n).padStart(2, '0');
    const dateText = (seconds) => {
      const d = new Date(seconds * 1000);
      return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ${pad(d.getHours())}:${pad(d.getMinutes())}`;
    };
    // A day's fall's date cell is its day ("Today 2027-01-05"), any other
    // fall's the local time it was played.
    const dateCell = (header) => (header.today ? layout.falls.todayDate.replace('{day}', falls.dayOf(header))
                                               : dateText(header.date));
    function rows() {
      return shown.map((f) => [dateCell(f.header), String(Math.max(0, (f.header.bottles | 0) - 1)),
                               String(f.header.tanksCollected | 0) + (f.header.escaped ? ' ' + layout.falls.escaped : '')]);
    }
    const showToday = () => { controls.Label12.element.textContent = falls.todayLine(shown, language); };
    async function load() {
      shown = falls.bestFirst(await falls.readAll());
      fillList(list, rows());
      say(shown.length ? '' : layout.falls.none);
      showToday();
      window.KelvadroFallsListed = shown.map((f) => f.name);
    }
    const chosen = () => shown[list.kdChosen] || null;
    const parameterString = () =>
      call('kd_setup_parameter_string', ['number', 'number', 'number', 'number'], choices());
    function watch(file) {
      window.location.href = KelvadroFalls.watchAddress(file, parameterString(), language);
    }
    // A race and today's fall are falls played: steered by tilting where
    // that is chosen, as "Nová hra"'s.
    function race(file, day) {
      const ps = parameterString();
      KelvadroSteering.beforeGame().then((tilt) => {
        window.location.href = KelvadroFalls.raceAddress(file, day, ps, language, tilt);
      });
    }
    async function watchLink(text) {
      const got = await falls.fromLink(text);
      if (got.file) return watch(got.file);
      show(4);
      say(falls.problem(got.error, '', language));
    }
    // The field's fall held once it is checked, for its two buttons; what
    // is wrong with it said under the list.
    function hold(got, text, name) {
      held = got.file ? {text, file: got.file, day: got.day} : null;
      pasteWatch.disabled = pasteRace.disabled = !held;
      show(4);
      say(held ? '' : falls.problem(got.error, name, language));
      return held;
    }
    async function holdLink(text) {
      return hold(await falls.fromLink(text), text, '');
    }
    async function holdFile(file) {
      let bytes;
      try { bytes = new Uint8Array(await file.arrayBuffer()); }
      catch (error) { return hold({error: 0}, file.name, file.name); }
      paste.value = file.name;
      return hold(await falls.fromFile(bytes), file.name, file.name);
    }
    // The field's fall: the one held while the field still shows it, else
    // its text read as a link.
    async function fieldFall() {
      if (held && held.text == paste.value) return held;
      return holdLink(paste.value);
    }
    const watchField = async () => { const f = await fieldFall(); if (f) watch(f.file); };
    const raceField = async () => { const f = await fieldFall(); if (f) race(f.file, f.day); };
    list.addEventListener('kd-act', () => { const f = chosen(); if (f) watch(f.file); });
    controls.Button2.element.addEventListener('click', () => { const f = chosen(); if (f) watch(f.file); });
    // Race it: a new fall in the chosen fall's world, its bottle the ghost.
    controls.Button5.element.addEventListener('click', () => { const f = chosen(); if (f) race(f.file, falls.dayOf(f.header)); });
    // Today's fall: the day's world on the game page.
    controls.Button6.element.addEventListener('click', () => {
      const ps = parameterString();
      KelvadroSteering.beforeGame().then((tilt) => {
        window.location.href = KelvadroFalls.todayAddress(ps, language, tilt);
      });
    });
    // Save as a file: a download of the fall's bytes under its own name.
    controls.Button3.element.addEventListener('click', () => {
      const f = chosen();
      if (!f) return;
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([f.file], {type: 'application/octet-stream'}));
      a.download = f.name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
      say(layout.falls.saved.replace('{file}', f.name));
    });
    // Copy the link: on the clipboard, and the note says so, or that it is
    // too long for a chat message and the file is better.
    controls.Button4.element.addEventListener('click', async () => {
      const f = chosen();
      if (!f) return;
      const link = KelvadroFalls.linkOf(f.file, falls.dayOf(f.header));
      window.KelvadroFallLink = link;
      try { await navigator.clipboard.writeText(link); }
      catch (error) { say(link); return; }
      say(link.length > layout.falls.chatLimit ? layout.falls.tooLong.replace('{length}', link.length)
                                              : layout.falls.copied);
    });
    paste.addEventListener('keydown', (e) => { if (e.key == 'Enter') { e.preventDefault(); watchField(); } });
    paste.addEventListener('paste', (e) => {
      const text = e.clipboardData && e.clipboardData.getData('text');
      if (text) { e.preventDefault(); paste.value = text; holdLink(text); }
    });
    pasteWatch.addEventListener('click', watchField);
    pasteRace.addEventListener('click', raceField);
    document.addEventListener('dragover', (e) => { e.preventDefault(); });
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      const file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
      if (file) holdFile(file);
      else if (e.dataTransfer) {
        const text = e.dataTransfer.getData('text');
        if (text) { paste.value = text; holdLink(text); }
      }
    });
    function showTexts() {
      pasteLabel.textContent = layout.falls.paste;
      pasteWatch.textContent = layout.falls.watch;
      pasteRace.textContent = layout.falls.race;
      pasteWatch.disabled = pasteRace.disabled = !held;
      fillList(list, rows());
      if (!shown.length) say(layout.falls.none);
      else say('');
      showToday();
    }
    return {load, showTexts, showToday, watchLink};
  })();

  showTexts();
  fallsPage.showTexts();
  show(0);
  KelvadroFit.attach(layout.controls);
  KelvadroFit.fit();
  // Ready once the dialog's own font is there (it ships with the site).
  Promise.all(['', 'bold '].map((weight) => document.fonts.load(`${weight}${layout.fontHeight}px ${kDialogFont}`)))
    .catch(() => {}).then(() => {
      KelvadroFit.fit();
      return fallsPage.load();
    }).then(() => {
      // This page's address with a fall in it watches the fall (a day's
      // fall's link too: #day=...&fall=...).
      if (/(^#|&)fall=/.test(window.location.hash)) return fallsPage.watchLink(window.location.hash);
    }).then(() => {
      window.KelvadroSetupReady = true;
      if (window.KdLoad) KdLoad.ready();  // the page's loading bar goes
    });
});
