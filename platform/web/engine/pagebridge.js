// Injected into the main frame of our local pages, in the application's own
// script world, as the document is created (a page that starts a navigation
// while it loads would otherwise never get it). Forwards the events the user
// caused (never those a script made) to the pane's handlers, one object of
// named fields per event, reports ready once the document is there, and painted
// once a frame of it with its ground (the background picture) is on the screen:
// a frame is begun only for a page on the screen, the next one once it has been
// drawn.
(function () {
    if (location.protocol !== 'cvnpage:' || typeof qt === 'undefined' || !qt.webChannelTransport) return;

    new QWebChannel(qt.webChannelTransport, function (channel) {
        var bridge = channel.objects.cvnBridge;
        function elementOf(node) {
            while (node && node.nodeType !== 1) node = node.parentNode;
            return node || document.documentElement;
        }
        function idPath(element) {
            var ids = [];
            for (var e = element; e && e.nodeType === 1; e = e.parentNode) ids.push(e.id || '');
            return ids;
        }
        function buttonOf(e) {
            if (e.type.indexOf('mouse') !== 0 && e.type !== 'click' && e.type !== 'dblclick' && e.type !== 'contextmenu')
                return 0;
            return e.button === 2 ? 2 : (e.button === 1 ? 4 : 1);
        }
        // The fields the pane reads (PageEvent); new ones are added here and there.
        function describe(e) {
            var element = elementOf(e.target);
            var box = element.getBoundingClientRect();
            var parent = element.parentElement;
            return {
                type: e.type,
                id: element.id || '',
                tag: element.tagName || '',
                parentId: parent ? parent.id || '' : '',
                text: (element.textContent || '').substring(0, 1000),
                rect: [box.left, box.top, box.width, box.height],
                idPath: idPath(element),
                button: buttonOf(e),
                modifiers: (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0),
                keyCode: e.keyCode || 0
            };
        }
        function forward(e) {
            if (e.isTrusted) bridge.pageEvent(describe(e));
        }
        ['mousedown', 'mouseup', 'click', 'dblclick', 'contextmenu', 'keydown', 'keyup', 'keypress', 'mouseover',
         'mouseout', 'scroll'].forEach(function (name) { document.addEventListener(name, forward, true); });
        function afterTheNextFrame(then) {
            requestAnimationFrame(function () { requestAnimationFrame(then); });
        }
        // The page's ground picture, asked for now (null when it has none): it
        // comes while the page waits to be shown.
        function groundPicture() {
            var ground = getComputedStyle(document.body || document.documentElement).backgroundImage;
            var address = /^url\("?(.*?)"?\)$/.exec(ground || '');
            if (!address) return null;
            var picture = new Image();
            picture.src = address[1];
            return picture;
        }
        function ready() {
            bridge.ready();
            var ground = groundPicture();
            requestAnimationFrame(function () {
                // The frame begun now draws the ground when it is there; else one after it comes does.
                if (!ground || ground.complete) {
                    requestAnimationFrame(function () { bridge.painted(); });
                    return;
                }
                var drawn = function () { afterTheNextFrame(function () { bridge.painted(); }); };
                ground.decode().then(drawn, drawn);
            });
        }
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', ready);
        else
            ready();
    });
})();
