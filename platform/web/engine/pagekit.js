// Injected into the main frame of our local pages, in the application's own
// script world: the operations the program runs on a page's elements. Elements
// are named by id, a word inside its sentence as "ste12>wrd3"; an empty name is
// the body. A missing element is skipped. Changes: innerHTML, textContent,
// style.<property>, classAdd, afterHTML (inserted after the element), remove,
// scrollIntoView, scrollTop, styleSheet (the program's own sheet), or else an
// attribute.
(function () {
    if (location.protocol !== 'cvnpage:') return;
    function element(name) {
        if (!name) return document.body;
        var parts = name.split('>');
        var e = document.getElementById(parts[0]);
        for (var i = 1; e && i < parts.length; i++) e = e.querySelector('[id="' + CSS.escape(parts[i]) + '"]');
        return e;
    }
    function set(e, property, value) {
        if (property === 'innerHTML') e.innerHTML = value;
        else if (property === 'textContent') e.textContent = value;
        else if (property === 'afterHTML') e.insertAdjacentHTML('afterend', value);
        else if (property === 'remove') e.remove();
        else if (property.indexOf('style.') === 0) e.style[property.substring(6)] = value;
        else if (property === 'scrollIntoView') e.scrollIntoView(value === 'top');
        else if (property === 'scrollToShow') scrollToShow(e, value === 'top');
        else if (property === 'classAdd') e.classList.add(value);
        else if (property === 'styleSheet') {
            var sheet = document.getElementById('cvn-style');
            if (!sheet) {
                sheet = document.createElement('style');
                sheet.id = 'cvn-style';
                document.head.appendChild(sheet);
            }
            sheet.textContent = value;
        }
        else if (property === 'scrollTop') (e === document.body ? document.scrollingElement : e).scrollTop = +value;
        else e.setAttribute(property, value);
    }
    // Brings an element (its table cell when it has one) into view unless it shows
    // whole: wholly or partly above the band it goes to the top; below, to the top
    // when asked, else to the bottom. An element without text is left alone. The
    // place is read when the page next lays itself out (no forced layout, unless
    // the box lies in rows not laid out); a newer request replaces one still waiting.
    var pendingScroll = null;
    function scrollToShow(e, toTop) {
        if (!e.textContent.trim()) return;
        var box = e.closest('td') || e;
        if (pendingScroll) pendingScroll.disconnect();
        var observer = new IntersectionObserver(function (entries) {
            observer.disconnect();
            if (pendingScroll === observer) pendingScroll = null;
            var r = entries[entries.length - 1].boundingClientRect;
            // A box in rows not laid out yet (the mixed table lays out only the rows
            // near the band) reports no size: its place is read from it then.
            if (!r.height) r = box.getBoundingClientRect();
            var bandBottom = document.scrollingElement.clientHeight;
            if (r.top >= 0 && r.bottom <= bandBottom && r.top < bandBottom) return;
            var above = r.bottom <= 0 || (r.top < 0 && r.bottom <= bandBottom);
            box.scrollIntoView(above || toTop);
        });
        pendingScroll = observer;
        observer.observe(box);
    }
    // The text nodes of the body in document order with their start in the whole
    // text, and that text in lower case; kept until the body changes.
    var textCache = null, textWatch = null;
    function textNodes() {
        if (textCache && textCache.body === document.body) return textCache;
        var nodes = [], text = '';
        var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (var n = walker.nextNode(); n; n = walker.nextNode()) {
            nodes.push({node: n, start: text.length});
            text += n.data;
        }
        if (!textWatch) textWatch = new MutationObserver(function () { textCache = null; });
        textWatch.disconnect();
        textWatch.observe(document.body, {childList: true, characterData: true, subtree: true});
        textCache = {nodes: nodes, lower: text.toLowerCase(), body: document.body};
        return textCache;
    }
    function isWordChar(c) { return !!c && /[0-9A-Za-z_\u00C0-\u024F']/.test(c); }
    function indexFrom(all, needle, from, wholeWord) {
        for (var i = all.indexOf(needle, from); i >= 0; i = all.indexOf(needle, i + 1)) {
            if (!wholeWord || (!isWordChar(all.charAt(i - 1)) && !isWordChar(all.charAt(i + needle.length))))
                return i;
        }
        return -1;
    }
    // The node holding offset (binary search over the starts).
    function pointAt(nodes, offset, atEnd) {
        var lo = 0, hi = nodes.length - 1;
        while (lo < hi) {
            var mid = (lo + hi + 1) >> 1;
            if (nodes[mid].start < offset || (!atEnd && nodes[mid].start === offset)) lo = mid;
            else hi = mid - 1;
        }
        for (var i = lo; i < nodes.length; i++) {
            var n = nodes[i], end = n.start + n.node.data.length;
            if (offset < end || (atEnd && offset === end)) return {node: n.node, offset: offset - n.start};
        }
        var last = nodes[nodes.length - 1];
        return {node: last.node, offset: last.node.data.length};
    }
    // The pictures of the program's style, kept until the page goes.
    var stylePictures = [];
    window.cvnKit = {
        // Adds a style sheet of the program's after the page's own.
        // The pictures it names are asked for now, as the page starts: a page is
        // read before it is first drawn, and they are there by then.
        adoptStyle: function (css) {
            var sheet = new CSSStyleSheet();
            sheet.replaceSync(css);
            document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
            var named = /url\(\s*["']?([^"')]+?)["']?\s*\)/g;
            for (var m = named.exec(css); m; m = named.exec(css)) {
                var picture = new Image();
                picture.src = m[1];
                stylePictures.push(picture);
            }
        },
        apply: function (changes) {
            for (var i = 0; i < changes.length; i++) {
                var e = element(changes[i][0]);
                if (e) set(e, changes[i][1], changes[i][2]);
            }
            return true;
        },
        // The sentence labels whose id starts with prefix and, for each, its words:
        // [id, [[colour, decoration, text], ...]].
        sentences: function (prefix) {
            var out = [];
            var labels = document.querySelectorAll('[id^="' + prefix + '"]');
            for (var i = 0; i < labels.length; i++) {
                var words = [];
                for (var c = labels[i].firstElementChild; c; c = c.nextElementSibling)
                    if (c.tagName === 'A') words.push([c.style.color, c.style.textDecoration, c.textContent]);
                out.push([labels[i].id, words]);
            }
            return out;
        },
        // The text of an element, null when there is none.
        textOf: function (name) {
            var e = element(name);
            return e ? e.textContent : null;
        },
        // Where an element lies against the band of the element that scrolls it:
        // [top, height, bandTop, bandBottom], the box of its table cell when it has one.
        placement: function (name) {
            var e = element(name);
            if (!e) return null;
            var cell = e.closest('td') || e;
            var r = cell.getBoundingClientRect();
            var s = document.scrollingElement;
            return [r.top + s.scrollTop, r.height, s.scrollTop, s.scrollTop + s.clientHeight];
        },
        // Finds text (ignoring case) from the whole text's offset from, wrapping to
        // the start once; selects the match. [start, id of its element, id of that
        // element's parent] or null.
        find: function (needle, wholeWord, from) {
            var t = textNodes();
            var all = t.lower, key = needle.toLowerCase();
            if (!key || !t.nodes.length) return null;
            var at = indexFrom(all, key, Math.max(0, from), wholeWord);
            if (at < 0 && from > 0) at = indexFrom(all, key, 0, wholeWord);
            if (at < 0) return null;
            var a = pointAt(t.nodes, at, false), b = pointAt(t.nodes, at + key.length, true);
            var range = document.createRange();
            range.setStart(a.node, a.offset);
            range.setEnd(b.node, b.offset);
            var selection = window.getSelection();
            selection.removeAllRanges();
            selection.addRange(range);
            var holder = a.node.parentElement;
            holder.scrollIntoView({block: 'nearest'});
            return [at, holder.id || '', holder.parentElement ? holder.parentElement.id || '' : ''];
        }
    };
})();
