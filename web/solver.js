// solver.js -- the page's side of the solver's worker (solver_worker.js)
//
// startSolver() starts the worker, which builds the solver's tables; until it
// says it is ready, ready is false and the page shows "preparing the solver".
// solve(state, shortest, seconds) and scramble(high, low) resolve to the
// worker's answer, in the order asked: the solution from the program's saved
// state (the fast mode's, or the shortest one searched for at most seconds),
// the keys of a scramble from a seed. Meanwhile the page runs on, and
// onProgress(kind, value) hears the shortest mode's progress. cancel() ends
// the worker, whatever it does: what was asked rejects with the error
// Cancelled, and a new worker starts, ready again after its tables.
export const Cancelled = 'cancelled';

export function startSolver(onReady, onProgress = () => {}) {
  let worker = null;
  const waiting = new Map();
  let nextId = 1;
  const solver = {ready: false, prepareMs: null, solve, scramble, cancel};

  function failAll(message) {
    for (const {reject} of waiting.values())
      reject(new Error(message));
    waiting.clear();
  }

  function begin() {
    worker = new Worker('solver_worker.js');
    worker.onmessage = (event) => {
      const reply = event.data;
      if (reply.ready) {
        solver.ready = true;
        solver.prepareMs = reply.prepareMs;
        onReady();
        return;
      }
      if (reply.progress) {
        onProgress(reply.progress, reply.value);
        return;
      }
      const {resolve, reject} = waiting.get(reply.id);
      waiting.delete(reply.id);
      if (reply.error)
        reject(new Error(reply.error));
      else
        resolve(reply);
    };
    worker.onerror = (event) => failAll(`the solver's worker failed: ${event.message}`);
  }

  function ask(request) {
    const id = nextId++;
    return new Promise((resolve, reject) => {
      waiting.set(id, {resolve, reject});
      worker.postMessage({id, ...request});
    });
  }

  function solve(state, shortest = false, seconds = 0) {
    return ask({kind: 'solve', state, shortest, seconds});
  }

  function scramble(high, low) {
    return ask({kind: 'scramble', high, low});
  }

  function cancel() {
    worker.terminate();
    solver.ready = false;
    failAll(Cancelled);
    begin();
  }

  begin();
  return solver;
}
