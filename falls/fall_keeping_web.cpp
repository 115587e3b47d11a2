// Keeping a played fall in the browser; see fall_keeping.h. The body goes to
// the page, which deflates it with the browser's own deflate (the same raw
// deflate zlib writes natively), puts the prefix before it and stores the
// fall in IndexedDB ("kelvadro", store "falls", keyed by the fall's file
// name) with its header for the list. It then asks for persistent storage,
// and hands the headers of every kept fall back to kd_falls_keep_mask, the
// shelf's own rule, to learn which to remove. A refusal anywhere loses
// nothing kept before; the page says so once (its "kdFallNotKept" event).
#include "falls/fall_keeping.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "falls/fall_shelf.h"

namespace {

// JavaScript's side. The pieces of each kept fall's header are handed over
// as six numbers: date (seconds), bottles, tanks collected, escaped, and the
// index of its name in the list; see kd_falls_keep_mask.
EM_JS(void, kd_web_keep_fall, (const char* name, const uint8_t* body, int size, double date, int bottles,
                               int tanks, int collected, int escaped, int steps), {
    var fallName = UTF8ToString(name);
    var bytes = HEAPU8.slice(body, body + size);
    var header = {date: date, bottles: bottles, tanks: tanks, tanksCollected: collected,
                  escaped: !!escaped, steps: steps};
    function told() { try { dispatchEvent(new Event('kdFallNotKept')); } catch (e) {} }
    if (typeof CompressionStream === 'undefined' || typeof indexedDB === 'undefined') return told();
    new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw')))
        .arrayBuffer().then(function(deflated) {
            var file = new Uint8Array(4 + deflated.byteLength);
            file.set([75, 68, 70, 1]);
            file.set(new Uint8Array(deflated), 4);
            var open = indexedDB.open('kelvadro', 1);
            open.onupgradeneeded = function() { open.result.createObjectStore('falls'); };
            open.onerror = told;
            open.onsuccess = function() {
                var db = open.result;
                var put = db.transaction('falls', 'readwrite');
                put.objectStore('falls').put({name: fallName, header: header, file: file}, fallName);
                put.onerror = function() { told(); db.close(); };
                put.oncomplete = function() {
                    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
                    var all = db.transaction('falls', 'readwrite');
                    var store = all.objectStore('falls');
                    var list = store.getAll();
                    list.onsuccess = function() {
                        var falls = list.result;
                        var n = falls.length;
                        var table = _malloc(n * 40 + 8);
                        for (var i = 0; i < n; ++i) {
                            var h = falls[i].header || {};
                            HEAPF64[(table >> 3) + i * 5] = +h.date || 0;
                            HEAPF64[(table >> 3) + i * 5 + 1] = h.bottles | 0;
                            HEAPF64[(table >> 3) + i * 5 + 2] = h.tanksCollected | 0;
                            HEAPF64[(table >> 3) + i * 5 + 3] = h.escaped ? 1 : 0;
                            HEAPF64[(table >> 3) + i * 5 + 4] = falls[i].name === fallName ? 1 : 0;
                        }
                        var mask = _kd_falls_keep_mask(table, n);
                        for (var k = 0; k < n; ++k)
                            if (!HEAPU8[mask + k] && falls[k].name !== fallName) store.delete(falls[k].name);
                        _free(table);
                    };
                    all.oncomplete = function() { db.close(); };
                };
            };
        }).catch(told);
});

}  // namespace

// Which of n kept falls stay, from their headers as kd_web_keep_fall lays
// them out; the answer lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* kd_falls_keep_mask(const double* table, int n) {
    static std::vector<uint8_t> mask;
    std::vector<ShelfFall> falls(static_cast<size_t>(n > 0 ? n : 0));
    for (size_t i = 0; i < falls.size(); ++i) {
        const double* row = table + 5 * i;
        falls[i].header.date = static_cast<int64_t>(row[0]);
        falls[i].header.bottles = static_cast<int>(row[1]);
        falls[i].header.tanksCollected = static_cast<int>(row[2]);
        falls[i].header.escaped = row[3] != 0.0;
        // Names order falls of the same second; the one just kept sorts last.
        falls[i].name = row[4] != 0.0 ? "~" : std::to_string(i);
    }
    const std::vector<bool> keep = FallsToKeep(falls);
    mask.assign(keep.begin(), keep.end());
    return mask.data();
}

int KeepPlayedFall(const FallHeader& header, const float* dt, const uint8_t* arrows, size_t steps) {
    const std::vector<uint8_t> body = FallBody(header, dt, arrows, steps);
    const std::string name = FallFileName(header);
    kd_web_keep_fall(name.c_str(), body.data(), static_cast<int>(body.size()), static_cast<double>(header.date),
                     header.bottles, header.tanks, header.tanksCollected, header.escaped ? 1 : 0,
                     static_cast<int>(steps));
    return 0;
}
