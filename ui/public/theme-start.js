// Runs before the first paint. The host writes the stored preference on the root element;
// "system" is resolved here, against the operating system's colour scheme.
(function () {
  var root = document.documentElement;
  var preference = root.getAttribute('data-theme-preference');
  if (preference !== 'light' && preference !== 'dark' && preference !== 'system') preference = 'light';
  var dark =
    preference === 'dark' ||
    (preference === 'system' &&
      window.matchMedia &&
      window.matchMedia('(prefers-color-scheme: dark)').matches);
  var resolved = dark ? 'dark' : 'light';
  root.setAttribute('data-theme', resolved);
  root.setAttribute('data-theme-preference', preference);
  root.style.colorScheme = resolved;
})();
