// The dialog's two composite controls, built so that a finger can work them
// as well as a mouse and keys: the drop-down combo box, an editable field
// with a drop button whose list shows every item whatever the field holds,
// and the spin edit, a number field with its up and down buttons. The field
// is the control's element (it carries the control's name); the buttons and
// the list are its parts, laid out by setup.css inside the field's box at the
// table's place (the list below it). A value a button or the list puts in
// the field is a change of the field's ('change', as typing gives).
'use strict';
const KelvadroControls = (() => {
  const changed = (field) => field.dispatchEvent(new Event('change', {bubbles: true}));

  // A part of control `c`, placed at the control's position in its page.
  function part(tag, className, c) {
    const e = document.createElement(tag);
    e.className = className;
    e.style.left = c.x + 'px';
    e.style.top = c.y + 'px';
    e.style.width = c.width + 'px';
    e.style.height = c.height + 'px';
    return e;
  }

  function button(className, c) {
    const b = part('div', `kd-part ${className}`, c);
    const inner = document.createElement('button');
    inner.type = 'button';
    inner.tabIndex = -1;  // the field takes the keys
    inner.className = 'kd-part-button kd-hit';
    b.appendChild(inner);
    return {box: b, button: inner};
  }

  // The combo box `c` (its items in c.lines): the field, with parts the
  // drop button and the list.
  function combo(c) {
    const field = document.createElement('input');
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('role', 'combobox');
    field.setAttribute('aria-controls', c.name + '-items');
    field.setAttribute('aria-expanded', 'false');
    const drop = button('kd-drop', c);
    const list = part('div', 'kd-part kd-combo-list', c);
    list.id = c.name + '-items';
    list.setAttribute('role', 'listbox');
    list.style.top = (c.y + c.height) + 'px';
    list.style.height = '';
    list.hidden = true;
    const options = c.lines.map((item) => {
      const o = document.createElement('div');
      o.className = 'kd-combo-item';
      o.setAttribute('role', 'option');
      o.textContent = item;
      o.addEventListener('click', () => {
        field.value = item;
        show(false);
        changed(field);
        field.focus({preventScroll: true});
      });
      list.appendChild(o);
      return o;
    });
    function show(open) {
      list.hidden = !open;
      field.setAttribute('aria-expanded', String(open));
      for (const o of options) o.setAttribute('aria-selected', String(o.textContent == field.value));
    }
    drop.button.addEventListener('click', () => show(list.hidden));
    field.addEventListener('keydown', (event) => {
      if ((event.altKey && (event.key == 'ArrowDown' || event.key == 'ArrowUp')) || event.key == 'F4') {
        show(list.hidden);
        event.preventDefault();
      } else if (event.key == 'Escape' && !list.hidden) {
        show(false);
        event.preventDefault();
      }
    });
    // A touch or a click anywhere else closes the list.
    document.addEventListener('pointerdown', (event) => {
      if (!list.hidden && !list.contains(event.target) && !drop.box.contains(event.target)) show(false);
    });
    field.kdParts = [drop.box, list];
    return field;
  }

  // The spin edit `c` (range c.min to c.max): the number field, with parts
  // its up and down buttons, which step the value the field holds as the
  // launcher reads it (`valueOf`), within the range.
  function spin(c, valueOf) {
    const field = document.createElement('input');
    field.type = 'number';
    field.min = c.min;
    field.max = c.max;
    const step = (by) => {
      field.value = Math.max(c.min, Math.min(c.max, valueOf(field.value) + by));
      changed(field);
    };
    const up = button('kd-spin-up', c), down = button('kd-spin-down', c);
    up.button.addEventListener('click', () => step(1));
    down.button.addEventListener('click', () => step(-1));
    field.kdParts = [up.box, down.box];
    return field;
  }

  return {combo, spin};
})();
