// What the tests of a view that fails to draw share: a page function after which the date format
// fails for 1999, and a library whose only item was bought in 1999, so that its card cannot be
// drawn. The page function runs in the page, so it uses nothing from this module's scope.
export function failDatesOf1999() {
  const format = Date.prototype.toLocaleDateString;
  Date.prototype.toLocaleDateString = function (...args) {
    if (this.getUTCFullYear() === 1999) throw new Error('Date format failed');
    return format.apply(this, args);
  };
}

// The library with its items replaced by the one bought in 1999.
export function withItemOf1999(library) {
  return {
    ...library,
    items: [{ _id: 5, name: 'Old radio', purchaseDate: '1999-01-01T00:00:00.000Z' }],
  };
}
