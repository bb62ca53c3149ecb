// solver_worker.js -- the worker that runs the pages' solver (solver_worker.cpp)
//
// A classic worker: it loads the solver's own small build, builds the tables
// at once and says {ready} to the page. Then each request {id, kind, ...}
// gets one answer {id, ...}: 'solve' with the program's saved state (bytes)
// gives {found, keys, length, lowerBound, proven}, the shortest one searched
// for at most seconds when shortest is set; 'scramble' with a seed's high and
// low 32 bits gives {keys, length}. Keys are the program's move key codes.
// While the shortest mode works it posts {progress: 'tables', value: percent}
// as its tables are built (the first time) and {progress: 'depth', value}
// as its search begins each depth; the page stops it by ending the worker.
//
// Its names stay inside this function: the build's script shares the worker's
// global scope, where it declares its own.
(() => {
  const queue = [];
  let solver = null;

  // Each function names the runtime's object as Module, as the build's own
  // script names it globally.
  function cString(pointer) {
    const heap = self.Module.HEAPU8;
    let end = pointer;
    while (heap[end] !== 0)
      end++;
    return Array.from(heap.subarray(pointer, end));
  }

  function answer(request) {
    const Module = self.Module;
    if (request.kind === 'solve') {
      const size = Module._SolverStateSize();
      Module.HEAPU8.set(request.state.subarray(0, size), Module._SolverStateBuffer());
      const keys = cString(request.shortest ? Module._SolverSolveShortest(request.seconds) : Module._SolverSolve());
      return {found: Module._SolverFound() !== 0, keys, length: Module._SolverLength(),
              lowerBound: Module._SolverLowerBound(), proven: Module._SolverProven() !== 0,
              tableBytes: Module._SolverShortestBytes()};
    }
    const keys = cString(Module._SolverScramble(request.high >>> 0, request.low >>> 0));
    return {keys, length: Module._SolverScrambleLength()};
  }

  function serve(request) {
    let reply;
    try {
      reply = {id: request.id, ...answer(request)};
    } catch (error) {
      reply = {id: request.id, error: String(error)};
    }
    self.postMessage(reply);
  }

  self.onmessage = (event) => {
    if (solver)
      serve(event.data);
    else
      queue.push(event.data);
  };

  self.Module = {
    onRuntimeInitialized() {
      const Module = self.Module;
      const started = performance.now();
      Module._SolverPrepare();
      solver = self.Module;
      self.postMessage({ready: true, prepareMs: performance.now() - started});
      for (const request of queue.splice(0))
        serve(request);
    },
  };
  importScripts('vantor-solver.js');
})();
