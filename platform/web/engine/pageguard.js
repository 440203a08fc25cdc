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
    // the pane hands that address, and no other, to the desktop once. The link is
    // taken as the click reaches the page, before the page's own handlers can
    // change it; a page that cancels the click opens nothing. A window the page's
    // scripts open (even inside the user's click) carries no mark and is refused;
    // every other way out (script, redirect, form) stays a plain navigation,
    // which the pane refuses.
    var clickMark = 'cvnclick-' + '__CLICK_TOKEN__';
    var clicked = null;
    // Whether element and everything around it is drawn at all.
    function drawn(element) {
        for (var e = element; e && e.nodeType === 1; e = e.parentElement) {
            var style = getComputedStyle(e);
            if (style.display === 'none' || style.visibility !== 'visible' || parseFloat(style.opacity) < 0.1)
                return false;
        }
        return true;
    }
    function opaqueColour(colour) {
        var parts = /rgba\((?:[^,]+,){3}\s*([\d.]+)\)/.exec(colour);
        return colour !== 'transparent' && (!parts || parseFloat(parts[1]) >= 0.1);
    }
    function holds(r, x, y) {
        return r.width > 0 && r.height > 0 && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    }
    // A link is the learner's only where it shows: the click lands on a line of its
    // readable text or on a picture in it. A page that lays an empty, see-through or
    // hidden link over itself gets no address out of a click.
    function shownAt(link, x, y) {
        if (link.tagName === 'AREA') {
            var map = link.closest('map');
            var image = map && map.name ? document.querySelector('img[usemap="#' + map.name + '"]') : null;
            return !!image && drawn(image) && holds(image.getBoundingClientRect(), x, y);
        }
        if (!drawn(link)) return false;
        var box = link.getBoundingClientRect();
        var walker = document.createTreeWalker(link, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
        for (var node = walker.nextNode(); node; node = walker.nextNode()) {
            if (node.nodeType === 1) {
                if (node.tagName === 'IMG' && drawn(node) && holds(node.getBoundingClientRect(), x, y)) return true;
                continue;
            }
            if (!node.nodeValue.trim() || !drawn(node.parentElement) ||
                !opaqueColour(getComputedStyle(node.parentElement).color))
                continue;
            var range = document.createRange();
            range.selectNodeContents(node);
            var lines = range.getClientRects();
            for (var i = 0; i < lines.length; ++i) {
                var line = lines[i];
                // The whole line of the link's box: a block link is the learner's across its text's line.
                if (line.width > 0 && y >= line.top && y <= line.bottom && x >= box.left && x <= box.right)
                    return true;
            }
        }
        return false;
    }
    window.addEventListener('click', function (e) {
        clicked = null;
        if (!e.isTrusted || !e.target || !e.target.closest) return;
        var link = e.target.closest('a[href], area[href]');
        if (link && outsideSchemes.indexOf(link.protocol) >= 0 && shownAt(link, e.clientX, e.clientY))
            clicked = link.href;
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
