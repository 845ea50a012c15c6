// The reference of the BR Code benchmarks: pix-utils 2.8.2 building and
// reading the same dynamic code as BM_BRCode_FreshDynamicBuild and
// BM_BRCode_FreshDynamicParse, in the same run. Prints the medians of
// several rounds and, given the Google Benchmark JSON of our run, the ratios.
//   NODE_PATH=<pix-utils>/node_modules node pix_utils_bench.js [ours.json]
'use strict';
const fs = require('fs');
const pix = require('pix-utils');

const params = {
  merchantName: 'Fulano de Tal',
  merchantCity: 'BRASILIA',
  url: 'bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441',
  oneTime: true,
};
const payload =
  '00020101021226720014br.gov.bcb.pix2550bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441' +
  '5204000053039865406123.455802BR5913Fulano de Tal6008BRASILIA62190515RP12345678-2019630445C8';

// Processor time per operation (user and system, every thread of node), so
// that a busy machine slows both sides alike; Google Benchmark's cpu_time is
// compared with it.
function nsPerOp(operation, iterations) {
  let sink = 0;
  const start = process.cpuUsage();
  for (let i = 0; i < iterations; ++i) sink += operation().length || 1;
  const used = process.cpuUsage(start);
  if (sink === 0) throw new Error('nothing measured');
  return ((used.user + used.system) * 1000) / iterations;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function measure(operation) {
  nsPerOp(operation, 20000);  // warm-up: let the JIT settle
  const rounds = [];
  for (let r = 0; r < 7; ++r) rounds.push(nsPerOp(operation, 50000));
  return median(rounds);
}

const read = pix.parsePix(payload);
if (pix.hasError(read)) throw new Error('pix-utils refused the payload: ' + read.message);
const theirs = {
  BM_BRCode_FreshDynamicBuild: measure(() => pix.createDynamicPix(params).toBRCode()),
  BM_BRCode_FreshDynamicParse: measure(() => {
    const p = pix.parsePix(payload);
    return p.merchantName;
  }),
};

// Our medians (or means when the run had no repetitions) from Google Benchmark's JSON.
const ours = {};
if (process.argv[2]) {
  for (const b of JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).benchmarks) {
    const name = b.run_name || b.name;
    if (!(name in theirs)) continue;
    const ns = b.cpu_time * { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[b.time_unit || 'ns'];
    if (b.aggregate_name === 'median' || !(name in ours)) ours[name] = ns;
  }
}

console.log('\nBR Code against pix-utils 2.8.2 (node ' + process.version + '), processor time, medians:');
for (const [name, theirNs] of Object.entries(theirs)) {
  const line = `  ${name.padEnd(30)} pix-utils ${theirNs.toFixed(0).padStart(7)} ns`;
  if (name in ours)
    console.log(`${line}   ours ${ours[name].toFixed(0).padStart(6)} ns   ${(theirNs / ours[name]).toFixed(1)}x`);
  else console.log(line);
}
