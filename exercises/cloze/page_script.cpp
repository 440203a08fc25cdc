/*
 * Supplies the JavaScript and CSS that run the blanks of a cloze page. The script installs one
 * object, window.cvnCloze, with a key listener; the program then calls its methods and gets back
 * plain values or JSON text. sheet() also fills the lookup tables by number, but blank() and
 * answerOf() fall back to a search by id, so the other methods work before it has run. sheet() and
 * values() both walk the INPUT elements in page order, so entry i of one belongs to entry i of the
 * other.
 */
#include "exercises/cloze/page_script.h"

namespace cloze {

namespace {

// Blanks are INPUT elements "Blk<n>" numbered from 0 in page order, each followed
// by its answer element "answ<n>" (the right word in its name attribute).
// A key is handled once, at the window in the capture phase, so a key that
// bubbles through the blank and the document is not handled twice.
const char kScript[] = R"JS(
(function (chooseMode) {
    if (window.cvnCloze) { window.cvnCloze.chooseMode = chooseMode; return true; }
    // The blanks and answer elements by number, kept once the sheet is read.
    var inputs = {}, answers = {};
    function blank(n) { return inputs[n] || document.getElementById('Blk' + n); }
    function answerOf(n) { return answers[n] || document.getElementById('answ' + n); }
    function numberOf(input) { return parseInt(input.id.substring(3), 10); }
    var self = {
        chooseMode: chooseMode,
        returned: [],  // words Backspace took out of blanks, for the word list
        onKey: function (e) {
            var input = e.target;
            if (!input || input.tagName !== 'INPUT') return;
            var key = e.keyCode;
            if (key === 32 || key === 9) {
                // The next blank takes the focus; in the last blank the key does what it always does.
                var next = blank(numberOf(input) + 1);
                if (next) {
                    e.preventDefault();
                    next.focus();
                }
                return;
            }
            if (!self.chooseMode) return;
            if (key === 8 && input.value !== '') {
                self.returned.push(input.value);
                input.value = '';
            }
            e.preventDefault();  // nothing is typed into a blank in choose mode
        },
        takeReturned: function () {
            var words = self.returned;
            self.returned = [];
            return words;
        },
        // Read once when the page is there, as JSON text (a long list crosses to
        // the program much faster as one string): [answers, blanks], answers the
        // answer elements in page order as [n, word], blanks the blanks in page
        // order as [n, the word of their answer element].
        sheet: function () {
            var words = [], blanks = [];
            var links = document.querySelectorAll('a[id^="answ"]');
            for (var i = 0; i < links.length; i++)
                words.push([parseInt(links[i].id.substring(4), 10), links[i].getAttribute('name') || '']);
            var all = document.getElementsByTagName('input');
            for (var k = 0; k < all.length; k++) {
                var n = parseInt(all[k].id.substring(3), 10);
                var answer = document.getElementById('answ' + n);
                inputs[n] = all[k];
                if (answer) answers[n] = answer;
                blanks.push([n, answer ? answer.getAttribute('name') || '' : '']);
            }
            return JSON.stringify([words, blanks]);
        },
        // What was entered in every blank, in page order, as JSON text. Only
        // values are read: nothing here makes the page lay itself out.
        values: function () {
            var out = [];
            var inputs = document.getElementsByTagName('input');
            for (var i = 0; i < inputs.length; i++) out.push(inputs[i].value);
            return JSON.stringify(out);
        },
        // Puts word into the blank that has the focus and moves on to the next
        // blank: the blank's old value, 'nofocus' without a blank, 'noword'
        // (nothing changed) when word is null.
        pick: function (word) {
            var input = document.activeElement;
            if (!input || input.tagName !== 'INPUT') return 'nofocus';
            if (word === null) return 'noword';
            var previous = input.value;
            input.value = word;
            var next = blank(numberOf(input) + 1);
            if (next) next.focus();
            return [previous];
        },
        // Marks: [n, right, text]. A right blank hides and its word shows in green
        // (the class of the window's style sheet); a wrong one keeps what was
        // entered, the word follows in brackets in red.
        showMarks: function (json) {
            var marks = JSON.parse(json);
            for (var i = 0; i < marks.length; i++) {
                var input = blank(marks[i][0]), answer = answerOf(marks[i][0]);
                if (!input || !answer) continue;
                if (marks[i][1]) {
                    input.className = 'cvnRight';
                    answer.className = 'cvnRight';
                }
                answer.textContent = marks[i][2];
            }
            return true;
        },
        // Empties the blanks numbered and their answers; focus: the blank to focus, or -1.
        empty: function (numbers, focus) {
            for (var i = 0; i < numbers.length; i++) {
                var input = blank(numbers[i]), answer = answerOf(numbers[i]);
                if (input) input.value = '';
                if (answer) answer.textContent = '';
            }
            if (focus >= 0 && blank(focus)) blank(focus).focus();
            return true;
        },
        focusBlank: function (n) {
            var input = blank(n);
            if (input) input.focus();
            return !!input;
        }
    };
    window.addEventListener('keydown', self.onKey, true);
    // The look of a blank marked right and of its word. (A rule of the document's
    // own: class changes do not reach rules of sheets the program adopts.)
    var marked = document.createElement('style');
    marked.textContent = 'input.cvnRight { width: 0; visibility: hidden; } a.cvnRight { color: #008000 !important; }';
    (document.head || document.documentElement).appendChild(marked);
    window.cvnCloze = self;
    return true;
})(__CHOOSE__)
)JS";

}  // namespace

// The rules match labels whose id starts with "ste". As each becomes a block it already ends its
// own line, so the BR right after it is hidden; otherwise an empty line would stand between
// sentences.
QString pageStyle() {
    return QStringLiteral(
        "label[id^=ste] { cursor: pointer; display: block;"
        " content-visibility: auto; contain-intrinsic-size: auto 3em; }"
        "label[id^=ste] + br { display: none; }");
}

// Running the script again in the same page only changes the mode: the early return keeps the
// listener, the lookup tables and the words waiting in the returned list. In either mode Space and
// Tab go from Blk0 to Blk1, while in the last blank they are left to the browser. In choose mode
// other keys are swallowed, and Backspace first moves the blank's word to that list, where
// takeReturned() fetches and clears it. pick() wraps the old value in an array, so a blank that
// held "noword" cannot be mistaken for the status of that name.
QString pageScript(bool chooseMode) {
    // The marker stands once in the script, as the argument of the outer function. It has to
    // become a bare true or false: a quoted "false" would be a non-empty string, which JavaScript
    // takes as true, and choose mode would be on in both cases. The marker's spelling here and in
    // the script must stay the same, or the script fails on an undefined name.
    return QString::fromUtf8(kScript).replace("__CHOOSE__", chooseMode ? "true" : "false");
}

}  // namespace cloze
