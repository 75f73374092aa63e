// Brings the page's storage to a share of its limit with one more item whose notes take the room,
// or, at a share of 1, to as much as the engine accepts. Runs inside the page (its source is sent
// there) on a page that shows the storage meter, so it uses nothing from this module's scope.
// unitCost is what the engine charges a UTF-16 unit of the library: 1 in Chromium, 2 in WebKit.
export function fillWithNotes({ key, share, unitCost }) {
  const meter = document.querySelector('.storage-meter[role=meter]');
  const used = Number(meter.getAttribute('aria-valuenow'));
  const limit = Number(meter.getAttribute('aria-valuemax'));
  const text = localStorage.getItem(key);
  const library = JSON.parse(text);
  const instant = '2025-03-04T05:06:07.000Z';
  const id = library.counters.item + 1;
  library.counters.item = id;
  const item = {
    _id: id,
    name: '扫描的说明书',
    type: '其他',
    notes: '',
    createdAt: instant,
    updatedAt: instant,
  };
  library.items.unshift(item);
  const withNotes = (length) => {
    item.notes = 'x'.repeat(length);
    return JSON.stringify(library);
  };
  if (share < 1) {
    const overhead = (withNotes(0).length - text.length) * unitCost;
    const length = Math.max(0, Math.floor((share * limit - used - overhead) / unitCost));
    localStorage.setItem(key, withNotes(length));
    return length;
  }
  // The longest notes the engine still stores.
  let low = 0;
  let high = Math.ceil(limit / unitCost);
  while (low < high) {
    const length = Math.ceil((low + high) / 2);
    try {
      localStorage.setItem(key, withNotes(length));
      low = length;
    } catch {
      high = length - 1;
    }
  }
  localStorage.setItem(key, withNotes(low));
  return low;
}

// Runs in the page: takes away the item the filler added, leaving the library as seeded.
export function dropFiller(key) {
  const library = JSON.parse(localStorage.getItem(key));
  library.items.shift();
  library.counters.item -= 1;
  localStorage.setItem(key, JSON.stringify(library));
}
