// solver.js -- the page's side of the solver's worker (solver_worker.js)
//
// startSolver() starts the worker, which builds the solver's tables; until it
// says it is ready, ready is false and the page shows "preparing the solver".
// solve(state) and scramble(high, low) resolve to the worker's answer, in the
// order asked: the fast mode's solution from the program's saved state, the
// keys of a scramble from a seed. Meanwhile the page runs on.
export function startSolver(onReady) {
  const worker = new Worker('solver_worker.js');
  const waiting = new Map();
  let nextId = 1;
  const solver = {ready: false, prepareMs: null, solve, scramble};

  worker.onmessage = (event) => {
    const reply = event.data;
    if (reply.ready) {
      solver.ready = true;
      solver.prepareMs = reply.prepareMs;
      onReady();
      return;
    }
    const {resolve, reject} = waiting.get(reply.id);
    waiting.delete(reply.id);
    if (reply.error)
      reject(new Error(reply.error));
    else
      resolve(reply);
  };
  worker.onerror = (event) => {
    for (const {reject} of waiting.values())
      reject(new Error(`the solver's worker failed: ${event.message}`));
    waiting.clear();
  };

  function ask(request) {
    const id = nextId++;
    return new Promise((resolve, reject) => {
      waiting.set(id, {resolve, reject});
      worker.postMessage({id, ...request});
    });
  }

  function solve(state) {
    return ask({kind: 'solve', state});
  }

  function scramble(high, low) {
    return ask({kind: 'scramble', high, low});
  }

  return solver;
}
