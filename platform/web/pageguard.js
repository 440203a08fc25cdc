// Injected into every page and frame of a web pane, in the application's own
// script world (out of reach of the page's scripts), before the page's own
// scripts run. Takes the decisions that cannot wait for a round trip, and lets
// a link leave the program only when the user clicked it.
(function () {
    var config = { blockContextMenu: __BLOCK_MENU__, blockSelection: __BLOCK_SELECTION__ };
    var swallowedKeys = [114, 116, 122, 123];  // F3, F5, F11, F12
    var outsideSchemes = ['http:', 'https:', 'mailto:'];
    window.addEventListener('contextmenu', function (e) { if (config.blockContextMenu) e.preventDefault(); }, true);
    window.addEventListener('selectstart', function (e) { if (config.blockSelection) e.preventDefault(); }, true);
    window.addEventListener('keydown', function (e) {
        if (swallowedKeys.indexOf(e.keyCode) >= 0) e.preventDefault();
    }, true);
    // A click the user made on a link to the web or to a mail address becomes a
    // new-window request that carries the user's gesture; the pane hands that
    // address to the desktop once. Every other way out (script, redirect, form)
    // stays a plain navigation, which the pane refuses.
    window.addEventListener('click', function (e) {
        if (!e.isTrusted || e.defaultPrevented || !e.target || !e.target.closest) return;
        var link = e.target.closest('a[href], area[href]');
        if (!link || outsideSchemes.indexOf(link.protocol) < 0) return;
        e.preventDefault();
        window.open(link.href, '_blank');
    }, false);
})();
