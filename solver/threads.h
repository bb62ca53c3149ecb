// threads.h -- the solver's work shared among threads: an index range in runs, each thread taking the next
//
// The tables' sweeps and the shortest mode's search run on SolverThreads
// threads, the caller's among them; a build that says VANTOR_SOLVER_THREADS=1
// (the page) starts none.
#pragma once

#include <algorithm>    // min, max
#include <atomic>
#include <thread>
#include <vector>

#ifndef VANTOR_SOLVER_THREADS
#define VANTOR_SOLVER_THREADS 8     // at most; the build may say fewer
#endif

inline int SolverThreads()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(VANTOR_SOLVER_THREADS, cores));
}

// Runs job(first, end) over 0..count - 1 in runs of run indices on threads
// threads, each with a copy of job, in the order of the runs; the sum of what
// the calls return. A range of one run stays on the calling thread.
template <typename Job>
long OnThreads(long count, long run, Job job, int threads = SolverThreads())
{
    std::atomic<long> next(0);
    std::atomic<long> total(0);
    auto work = [&next, &total, count, run, job]() mutable {
        long sum = 0;
        for (long first = next.fetch_add(run); first < count; first = next.fetch_add(run))
            sum += job(first, std::min(count, first + run));
        total += sum;
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < (count > run ? threads : 1); i++)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return total;
}
