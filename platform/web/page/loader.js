// The page around the game: fetches and decodes the pictures and sounds,
// starts sound on the first key or click, lays out text, shows messages, and
// says plainly what is wrong when the browser cannot run the game.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('canvas');
  const messages = document.getElementById('messages');

  // A message before the first frame also takes the canvas's place.
  function showMessage(caption, text) {
    messages.textContent += (caption ? caption + ': ' : '') + text + '\n';
    if (!(window.Module && Module.framesShown)) paintNote(text);
  }

  // Until the first frame, the canvas says what is happening instead of staying blank.
  function paintNote(text) {
    const context = canvas.getContext('2d', {alpha: false});
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#ddd';
    context.font = '20px sans-serif';
    context.textAlign = 'center';
    context.fillText(text, canvas.width / 2, canvas.height / 2);
  }

  function refuse(text) {
    paintNote(text);
    showMessage('', text);
    console.error(text);
  }

  if (typeof WebAssembly !== 'object') {
    refuse('This browser cannot run WebAssembly, which the game needs.');
    return {canvas};
  }
  paintNote('Loading…');

  // Sound: one channel per graph, all through one gain for the volume.
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  const sound = {context: null, gain: null, channels: [], volume: 1};
  if (AudioContextClass) {
    sound.context = new AudioContextClass();
    sound.gain = sound.context.createGain();
    sound.gain.connect(sound.context.destination);
  } else {
    showMessage('', 'This browser has no Web Audio: the game plays without sound.');
  }
  // Browsers start sound only from a key or a click.
  const resume = () => {
    if (sound.context && sound.context.state === 'suspended') sound.context.resume();
  };
  window.addEventListener('keydown', resume, true);
  window.addEventListener('pointerdown', resume, true);

  function position(channel) {
    if (!channel.source || !sound.context) return channel.position;
    return channel.position + (sound.context.currentTime - channel.startedAt);
  }
  function halt(channel) {
    if (!channel.source) return;
    channel.source.onended = null;
    try { channel.source.stop(); } catch (e) { /* never started */ }
    channel.source.disconnect();
    channel.source = null;
  }
  function start(channel) {
    halt(channel);
    if (!channel.running || !channel.buffer || !sound.context) return;
    if (channel.position >= channel.buffer.duration) return;
    const source = sound.context.createBufferSource();
    source.buffer = channel.buffer;
    source.connect(sound.gain);
    source.onended = () => {
      if (channel.source !== source) return;
      halt(channel);
      channel.running = false;
      channel.position = channel.buffer.duration;
      Module._skyrailSoundEnded(channel.id);
    };
    channel.startedAt = sound.context.currentTime;
    source.start(0, channel.position);
    channel.source = source;
  }
  sound.open = () => {
    let id = sound.channels.indexOf(null);
    if (id < 0) id = sound.channels.length;
    sound.channels[id] = {id, buffer: null, source: null, running: false, position: 0, startedAt: 0};
    return id;
  };
  sound.close = (id) => {
    if (sound.channels[id]) halt(sound.channels[id]);
    sound.channels[id] = null;
  };
  sound.load = (id, bytes, name) => {
    if (!sound.context) return;
    sound.context.decodeAudioData(bytes.buffer).then((buffer) => {
      const channel = sound.channels[id];
      if (!channel) return;
      channel.buffer = buffer;
      if (channel.running) start(channel);
    }, () => {
      showMessage('', name + ': the browser cannot decode this sound');
      console.error(name + ': the browser cannot decode this sound');
    });
  };
  sound.play = (id) => {
    const channel = sound.channels[id];
    if (channel.running) return;
    channel.running = true;
    start(channel);
  };
  sound.stop = (id) => {
    const channel = sound.channels[id];
    if (!channel.running) return;
    channel.position = position(channel);
    channel.running = false;
    halt(channel);
  };
  sound.seek = (id, seconds) => {
    const channel = sound.channels[id];
    channel.position = seconds;
    if (channel.running) start(channel);
  };
  sound.setVolume = (gain) => {
    if (sound.gain) sound.gain.gain.value = gain;
  };

  // Text: drawn by the canvas, its alpha kept as coverage. Texts without a
  // family the browser knows fall back on its Japanese sans.
  const textCanvas = document.createElement('canvas');
  function layoutText(text, family, weight, italic, size, left, top, width, alignment) {
    const context = textCanvas.getContext('2d', {willReadFrequently: true});
    const font = (italic ? 'italic ' : '') + weight + ' ' + size + 'px "' + family +
        '", "Noto Sans CJK JP", "Noto Sans JP", sans-serif';
    context.font = font;
    // Lines: at line feeds, then wherever the next character would pass the width.
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const character of paragraph) {
        if (line && width >= 1 && context.measureText(line + character).width > width) {
          lines.push(line);
          line = '';
        }
        line += character;
      }
      lines.push(line);
    }
    // Lines stand one font height apart (ascent and descent), as the desktop's layout has them.
    const metrics = context.measureText('国');
    const ascent = metrics.fontBoundingBoxAscent || size * 1.05;
    const lineHeight = (metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) || size * 1.32;
    const originX = Math.floor(left), originY = Math.floor(top);
    const boxWidth = Math.ceil(Math.max(width >= 1 ? width : 0,
        ...lines.map((l) => context.measureText(l).width))) + Math.ceil(size) + 2;
    const boxHeight = Math.ceil(lineHeight * lines.length) + Math.ceil(size) + 2;
    const margin = Math.ceil(size / 2) + 1;
    textCanvas.width = boxWidth;
    textCanvas.height = boxHeight;
    context.font = font;
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    lines.forEach((line, i) => {
      const lineWidth = context.measureText(line).width;
      let x = left - originX + margin;
      if (alignment === 1) x += width - lineWidth;
      else if (alignment === 2) x += (width - lineWidth) / 2;
      context.fillText(line, x, top - originY + i * lineHeight + ascent);
    });
    const pixels = context.getImageData(0, 0, boxWidth, boxHeight).data;
    let minX = boxWidth, minY = boxHeight, maxX = -1, maxY = -1;
    for (let y = 0; y < boxHeight; ++y) {
      for (let x = 0; x < boxWidth; ++x) {
        if (pixels[(y * boxWidth + x) * 4 + 3] === 0) continue;
        minX = Math.min(minX, x); maxX = Math.max(maxX, x);
        minY = Math.min(minY, y); maxY = Math.max(maxY, y);
      }
    }
    if (maxX < 0) return {left: 0, top: 0, width: 0, height: 0, coverage: new Uint8Array(0)};
    const maskWidth = maxX - minX + 1, maskHeight = maxY - minY + 1;
    const coverage = new Uint8Array(maskWidth * maskHeight);
    for (let y = 0; y < maskHeight; ++y) {
      for (let x = 0; x < maskWidth; ++x) {
        coverage[y * maskWidth + x] = pixels[((y + minY) * boxWidth + x + minX) * 4 + 3];
      }
    }
    return {left: originX - margin + minX, top: originY + minY, width: maskWidth,
            height: maskHeight, coverage};
  }

  // Pictures: decoded straight, without colour management, as the desktop's
  // decoder does; the game asks for them by their bytes.
  async function decodePicture(bytes) {
    if (typeof ImageDecoder === 'function') {
      const decoder = new ImageDecoder({data: bytes, type: 'image/png',
                                        colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const {image} = await decoder.decode();
      const width = image.codedWidth, height = image.codedHeight;
      const rgba = new Uint8Array(width * height * 4);
      const format = image.format;
      await image.copyTo(rgba);
      image.close();
      decoder.close();
      if (format === 'BGRA' || format === 'BGRX') {
        for (let i = 0; i < rgba.length; i += 4) {
          const b = rgba[i]; rgba[i] = rgba[i + 2]; rgba[i + 2] = b;
        }
      }
      if (format === 'RGBX' || format === 'BGRX') for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
      return {width, height, rgba};
    }
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const surface = document.createElement('canvas');
    surface.width = bitmap.width;
    surface.height = bitmap.height;
    const context = surface.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = new Uint8Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
    return {width: bitmap.width, height: bitmap.height, rgba};
  }

  // The data files land where the game looks for them (its current folder);
  // a file that cannot be fetched is simply missing, and the game says so.
  async function fetchData() {
    FS.mkdirTree('/images');
    FS.mkdirTree('/sound');
    const pictures = [];
    await Promise.all(skyrailDataFiles.map(async (name) => {
      let bytes;
      try {
        const response = await fetch(name);
        if (!response.ok) return;
        bytes = new Uint8Array(await response.arrayBuffer());
      } catch (e) {
        return;
      }
      FS.writeFile('/' + name, bytes);
      if (!name.endsWith('.png')) return;
      const picture = {bytes, width: 0, height: 0, rgba: null};
      try {
        Object.assign(picture, await decodePicture(bytes));
      } catch (e) {
        console.warn(name + ': the browser cannot decode this picture');
      }
      pictures.push(picture);
    }));
    Module.decodedPictures = pictures;
  }

  const module = {
    thisProgram: skyrailProgram,
    canvas,
    sound,
    layoutText,
    showMessage,
    decodedPictures: [],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      showMessage('', text);
    },
    preRun: [() => {
      Module.addRunDependency('data');
      fetchData().then(() => Module.removeRunDependency('data'), (e) => {
        refuse('The game could not load: ' + e);
      });
    }],
    onFrameShown: () => {
      if (module.firstFrameAt === undefined) module.firstFrameAt = performance.now();
      module.framesShown = (module.framesShown || 0) + 1;
    },
    onGameEnded: () => {
      canvas.style.opacity = '0.4';
      showMessage('', 'The game has ended. Reload the page to play again.');
    },
    onAbort: (what) => refuse('The game stopped: ' + what),
  };
  for (const button of document.querySelectorAll('button[data-key]')) {
    button.addEventListener('click', () => {
      resume();
      if (module._skyrailPressKey) module._skyrailPressKey(Number(button.dataset.key));
      canvas.focus();
    });
  }
  window.addEventListener('error', (event) => {
    if (String(event.filename || '').endsWith('.js') && !module.calledRun) {
      refuse('The game could not start: ' + event.message);
    }
  });
  // The program itself, now that the page is ready for it.
  const program = document.createElement('script');
  program.src = skyrailProgram + '.js';
  document.body.appendChild(program);
  return module;
})();
