// Page functions that fill the origin's storage with `filler-` pieces and take them away again.
// They run in the page, so they use nothing from this module's scope.

// Fills the storage from pieces of `fill` in ever smaller sizes until none fits; then, when asked
// to leave room, empties it and fills it again up to about `leave` bytes short of that. Gives the
// room there was in bytes as WebKit charges them: one a character of a Latin-1 string, two a
// UTF-16 unit of any other, keys included. For a Latin-1 fill that is the count of UTF-16 units,
// as Chromium charges them.
export function fillStorage({ fill = 'x', leave = 0 } = {}) {
  const clear = () =>
    Object.keys(localStorage)
      .filter((key) => key.startsWith('filler-'))
      .forEach((key) => localStorage.removeItem(key));
  const bytes = (text) => (/[^\u0000-\u00ff]/.test(text) ? 2 : 1) * text.length;
  let count = 0;
  // Gives the bytes a piece took, 0 when refused.
  const add = (size) => {
    const key = `filler-${count}`;
    const value = fill.repeat(size);
    try {
      localStorage.setItem(key, value);
      count += 1;
      return bytes(key) + bytes(value);
    } catch {
      return 0;
    }
  };
  clear();
  let room = 0;
  for (let size = 1_000_000; size >= 1; size /= 10) {
    for (let taken = add(size); taken > 0; taken = add(size)) room += taken;
  }
  if (leave === 0) return room;
  clear();
  count = 0;
  let left = room - leave;
  while (left > 20) {
    const taken = add(Math.min(left - 20, 1_000_000));
    if (taken === 0) break;
    left -= taken;
  }
  return room;
}

export function removeFillers() {
  Object.keys(localStorage)
    .filter((key) => key.startsWith('filler-'))
    .forEach((key) => localStorage.removeItem(key));
}
