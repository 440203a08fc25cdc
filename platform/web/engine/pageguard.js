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
    // new-window request that carries the user's gesture and this page's mark;
    // the pane hands that address, and no other, to the desktop once, asking the
    // learner first where it is not one of ours (what he clicked may be a link the
    // page laid, unseen, over what he saw). The link is taken as the click reaches
    // the page, before the page's own handlers can change it; a page that cancels the click opens nothing. A window the page's
    // scripts open (even inside the user's click) carries no mark and is refused;
    // every other way out (script, redirect, form) stays a plain navigation,
    // which the pane refuses.
    var clickMark = 'cvnclick-' + '__CLICK_TOKEN__';
    var clicked = null;
    window.addEventListener('click', function (e) {
        clicked = null;
        if (!e.isTrusted || !e.target || !e.target.closest) return;
        var link = e.target.closest('a[href], area[href]');
        if (link && outsideSchemes.indexOf(link.protocol) >= 0) clicked = link.href;
    }, true);
    window.addEventListener('click', function (e) {
        var address = clicked;
        clicked = null;
        if (!address || !e.isTrusted || e.defaultPrevented) return;
        e.preventDefault();
        var hash = address.indexOf('#');
        var own = hash < 0 ? '' : '-' + address.slice(hash + 1);
        window.open((hash < 0 ? address : address.slice(0, hash)) + '#' + clickMark + own, '_blank');
    }, false);
})();
