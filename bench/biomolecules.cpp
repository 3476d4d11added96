// Reading FASTA of the human proteome's size (20,000 records, 11 M residues)
// into each record's composition, from text and from a stream, and one
// 1,000-residue protein as the calculator reads it at each keystroke.
//
//   bench_biomolecules [benchmark options]
//   bench_biomolecules --write-fasta FILE    writes the generated FASTA and stops,
//                                            for comparing other readers on it

#include "biomolecules/fasta.h"
#include "biomolecules/sequence.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int proteome_records = 20000;
constexpr long proteome_residues = 11'000'000;

// Amino acids in roughly the proportions of human proteins (percent), so
// that the letters the reader meets are as varied as a real proteome's.
constexpr std::pair<char, double> usage[] = {{'L', 9.96},
    {'S', 8.33},
    {'E', 7.10},
    {'A', 7.02},
    {'G', 6.57},
    {'P', 6.31},
    {'V', 5.96},
    {'K', 5.73},
    {'R', 5.64},
    {'T', 5.36},
    {'Q', 4.77},
    {'D', 4.74},
    {'I', 4.33},
    {'F', 3.65},
    {'N', 3.59},
    {'Y', 2.66},
    {'H', 2.63},
    {'C', 2.30},
    {'M', 2.13},
    {'W', 1.22}};

std::string random_protein(std::mt19937& random, long length)
{
    std::vector<double> weights;
    for (auto [code, percent] : usage)
        weights.push_back(percent);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::string sequence(static_cast<std::size_t>(length), 'M');
    for (std::size_t i = 1; i < sequence.size(); ++i)
        sequence[i] = usage[pick(random)].first;
    return sequence;
}

// UniProt-like records: a header of the usual fields, then lines of 60.
// Lengths spread from 50 to about 1,050 residues, 550 on average.
const std::string& proteome()
{
    static const std::string text = [] {
        std::mt19937 random(9606);
        std::uniform_int_distribution<long> length(50, 2 * proteome_residues / proteome_records - 50);
        std::string out;
        out.reserve(static_cast<std::size_t>(proteome_residues * 62 / 60 + proteome_records * 90));
        for (int r = 0; r < proteome_records; ++r) {
            char header[160];
            std::snprintf(header,
                sizeof header,
                ">sp|Q%05d|PROT%d_HUMAN Generated protein %d OS=Homo sapiens OX=9606 GN=G%d PE=1 SV=1\n",
                r,
                r,
                r,
                r);
            out += header;
            std::string sequence = random_protein(random, length(random));
            for (std::size_t at = 0; at < sequence.size(); at += 60) {
                out.append(sequence, at, 60);
                out += '\n';
            }
        }
        return out;
    }();
    return text;
}

void count(benchmark::State& state, long records, long residues)
{
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["residues/s"] = benchmark::Counter(static_cast<double>(residues), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * proteome().size()));
}

template <class Reader>
void read_all(benchmark::State& state, Reader&& make_reader)
{
    long records = 0, residues = 0;
    for (auto _ : state) {
        auto reader = make_reader();
        while (auto record = reader->next()) {
            ++records;
            if (record->chain)
                residues += record->chain->residues;
            benchmark::DoNotOptimize(record);
        }
    }
    count(state, records, residues);
}

void fasta_proteome_text(benchmark::State& state)
{
    const std::string& text = proteome();
    read_all(state, [&] { return std::make_unique<biomolecules::FastaReader>(std::string_view(text)); });
}
BENCHMARK(fasta_proteome_text)->Unit(benchmark::kMillisecond);

void fasta_proteome_stream(benchmark::State& state)
{
    const std::string& text = proteome();
    std::istringstream stream;
    read_all(state, [&] {
        stream.clear();
        stream.str(text);
        return std::make_unique<biomolecules::FastaReader>(stream);
    });
}
BENCHMARK(fasta_proteome_stream)->Unit(benchmark::kMillisecond);

void protein_1000_residues(benchmark::State& state)
{
    std::mt19937 random(1);
    std::string sequence = random_protein(random, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(biomolecules::read_sequence(sequence, biomolecules::SequenceKind::protein));
}
BENCHMARK(protein_1000_residues)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-fasta") == 0) {
        std::ofstream out(argv[2], std::ios::binary);
        out << proteome();
        return out.good() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
