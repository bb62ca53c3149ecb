// shortest.js -- Solve's shortest mode on the page: its choice, time limit, progress and Cancel
//
// Beside Solve: a checkbox "Shortest" and the time limit in seconds (as
// vantor-replay --optimal=SECONDS, 10 unless changed); under them, while the
// worker searches, a line with what it does ("building the shortest mode's
// tables: 40%", "searching depth 21 …") and a Cancel button.
export const DefaultShortestSeconds = 10;

// How far the shortest may be, as vantor-replay's solution line says it.
export function distanceText(solution) {
  return solution.proven ? ', the shortest'
    : `; the shortest is at most ${solution.length} and at least ${solution.lowerBound}`;
}

// parent: where the controls go, the choice and the limit after the Solve button; cancel(): stops the search.
export function createShortestControls(parent, solveButton, cancel) {
  const choiceLabel = document.createElement('label');
  const choice = document.createElement('input');
  choice.type = 'checkbox';
  choice.id = 'solve-shortest';
  choiceLabel.append(choice, ' Shortest');
  const limitLabel = document.createElement('label');
  const limit = document.createElement('input');
  limit.type = 'number';
  limit.id = 'shortest-seconds';
  limit.min = '1';
  limit.max = '3600';
  limit.step = '1';
  limit.value = String(DefaultShortestSeconds);
  limitLabel.append('Time limit (s) ', limit);
  solveButton.after(choiceLabel, limitLabel);

  const line = document.createElement('div');
  line.id = 'shortest-progress';
  line.hidden = true;
  const text = document.createElement('span');
  text.id = 'shortest-progress-text';
  text.setAttribute('role', 'status');
  const stop = document.createElement('button');
  stop.type = 'button';
  stop.id = 'shortest-cancel';
  stop.textContent = 'Cancel';
  stop.setAttribute('aria-label', "Cancel the shortest solution's search");
  stop.title = stop.getAttribute('aria-label');
  stop.addEventListener('click', cancel);
  line.append(text, ' ', stop);
  parent.appendChild(line);

  return {
    get on() { return choice.checked; },
    // The field's seconds; one that does not read as a positive number is the default.
    get seconds() {
      const seconds = Number(limit.value);
      return Number.isFinite(seconds) && seconds > 0 ? seconds : DefaultShortestSeconds;
    },
    begin() {
      text.textContent = 'preparing the shortest mode …';
      line.hidden = false;
      document.body.dataset.shortest = 'searching';
      delete document.body.dataset.shortestProgress;
    },
    progress(kind, value) {
      text.textContent = kind === 'tables' ? `building the shortest mode's tables: ${value}%`
        : `searching depth ${value} …`;
      document.body.dataset.shortestProgress = `${kind} ${value}`;
    },
    end() {
      line.hidden = true;
      delete document.body.dataset.shortest;
    },
  };
}
