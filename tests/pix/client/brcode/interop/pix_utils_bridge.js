// Bridge to pix-utils for the interoperability test: reads one JSON request
// per line on stdin and writes one JSON answer per line on stdout.
//   node pix_utils_bridge.js parse   lines {"code": "..."}      -> the fields pix-utils reads
//   node pix_utils_bridge.js create  lines {"kind": "static"|"dynamic", ...params} -> {"code": "..."}
// pix-utils is found through NODE_PATH.
'use strict';
const pix = require('pix-utils');

function parse(request) {
  const read = pix.parsePix(request.code);
  if (pix.hasError(read)) return { error: read.message };
  return {
    type: read.type,
    merchantName: read.merchantName,
    merchantCity: read.merchantCity,
    pixKey: read.pixKey,
    transactionAmount: read.transactionAmount,
    infoAdicional: read.infoAdicional,
    txid: read.txid,
    url: read.url,
    oneTime: read.oneTime,
  };
}

function create(request) {
  const { kind, ...params } = request;
  const made = kind === 'dynamic' ? pix.createDynamicPix(params) : pix.createStaticPix(params);
  if (pix.hasError(made)) return { error: made.message };
  return { code: made.toBRCode() };
}

const action = process.argv[2] === 'create' ? create : parse;
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((l) => l.length > 0);
process.stdout.write(lines.map((l) => JSON.stringify(action(JSON.parse(l)))).join('\n') + '\n');
