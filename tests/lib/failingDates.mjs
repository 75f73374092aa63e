// What the tests of a view that fails to draw share: a page function after which the date format
// fails for 1999, and a library whose only item was bought in 1999, so that its card cannot be
// drawn. The page function runs in the page, so it uses nothing from this module's scope.
export function failDatesOf1999() {
  const fail = (date) => {
    if (new Date(date).getUTCFullYear() === 1999) throw new Error('Date format failed');
  };
  const format = Date.prototype.toLocaleDateString;
  Date.prototype.toLocaleDateString = function (...args) {
    fail(this);
    return format.apply(this, args);
  };
  // A formatter's format is a getter that hands out a bound function, also of formatters made
  // before this ran.
  const formatOf = Object.getOwnPropertyDescriptor(Intl.DateTimeFormat.prototype, 'format').get;
  Object.defineProperty(Intl.DateTimeFormat.prototype, 'format', {
    configurable: true,
    get() {
      const bound = formatOf.call(this);
      return (date) => {
        fail(date);
        return bound(date);
      };
    },
  });
}

// The library with its items replaced by the one bought in 1999.
export function withItemOf1999(library) {
  return {
    ...library,
    items: [{ _id: 5, name: 'Old radio', purchaseDate: '1999-01-01T00:00:00.000Z' }],
  };
}
