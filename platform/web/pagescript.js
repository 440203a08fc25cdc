// Injected into every page of a web pane (in the application's own script
// world, out of reach of the page's scripts). Forwards page events to the pane
// and takes the decisions that cannot wait for a round trip.
(function () {
    var config = { blockContextMenu: __BLOCK_MENU__, blockSelection: __BLOCK_SELECTION__ };
    var swallowedKeys = [114, 116, 122, 123];  // F3, F5, F11, F12
    document.addEventListener('contextmenu', function (e) { if (config.blockContextMenu) e.preventDefault(); }, true);
    document.addEventListener('selectstart', function (e) { if (config.blockSelection) e.preventDefault(); }, true);
    document.addEventListener('keydown', function (e) {
        if (swallowedKeys.indexOf(e.keyCode) >= 0) e.preventDefault();
    }, true);
    if (location.protocol !== 'file:' || typeof qt === 'undefined' || !qt.webChannelTransport) return;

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
        function forward(e) {
            var element = elementOf(e.target);
            var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
            bridge.pageEvent(e.type, element.id || '', idPath(element), buttonOf(e), modifiers, e.keyCode || 0);
        }
        ['mousedown', 'mouseup', 'click', 'dblclick', 'contextmenu', 'keydown', 'keyup', 'keypress', 'mouseover',
         'mouseout', 'scroll'].forEach(function (name) { document.addEventListener(name, forward, true); });
        bridge.ready();
    });
})();
