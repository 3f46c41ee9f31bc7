// Rollover pictures of a sliced page. Each picture keeps its own up picture (Orvex_up), its picture while
// pressed (Orvex_dn) and whether it was set up (Orvex_init); the pictures changed by the last "over" are kept in
// Orvex_nbOver and the pressed pictures of each group in Orvex_groups. The last argument of every call closes the
// list and is never read as a name.
var Orvex_nbOver = [];
var Orvex_groups = {};

function Orvex_findObj(name, doc) {
  doc = doc || document;
  var frameAt = name.indexOf('?');
  if (frameAt > 0 && window.frames && window.frames.length) {
    var frame = window.frames[name.substring(frameAt + 1)];
    if (frame && frame.document) {
      doc = frame.document;
    }
    name = name.substring(0, frameAt);
  }
  var found = doc.getElementById ? doc.getElementById(name) : null;
  if (!found && doc.images) {
    found = doc.images[name];
  }
  if (!found) {
    found = doc[name];
  }
  for (var i = 0; !found && doc.forms && i < doc.forms.length; i++) {
    found = doc.forms[i][name];
  }
  return found || null;
}

function Orvex_keepUp(img) {
  if (!img.Orvex_up) {
    img.Orvex_up = img.src;
  }
}

function Orvex_press(group, args, from) {
  for (var i = from; i + 1 < args.length - 1; i += 2) {
    var img = Orvex_findObj(args[i]);
    if (img && args[i + 1]) {
      Orvex_keepUp(img);
      img.src = args[i + 1];
      img.Orvex_dn = args[i + 1];
      group.push(img);
    }
  }
}

function Orvex_navBar(event, groupName) {
  var args = arguments;
  var i, img, group;
  if (event === 'init' && args.length > 2) {
    img = Orvex_findObj(args[1]);
    if (img && !img.Orvex_init) {
      img.Orvex_init = true;
      img.Orvex_up = args[2];
      img.Orvex_dn = img.src;
      group = Orvex_groups.navbar1 || (Orvex_groups.navbar1 = []);
      group.push(img);
    }
    Orvex_press(Orvex_groups.navbar1 || (Orvex_groups.navbar1 = []), args, 3);
  } else if (event === 'over') {
    Orvex_nbOver = [];
    for (i = 1; i + 2 < args.length - 1; i += 3) {
      img = Orvex_findObj(args[i]);
      if (!img) {
        continue;
      }
      Orvex_keepUp(img);
      if (img.Orvex_dn && args[i + 2]) {
        img.src = args[i + 2];
      } else if (args[i + 1]) {
        img.src = args[i + 1];
      }
      Orvex_nbOver.push(img);
    }
  } else if (event === 'out') {
    for (i = 0; i < Orvex_nbOver.length; i++) {
      img = Orvex_nbOver[i];
      img.src = img.Orvex_dn ? img.Orvex_dn : img.Orvex_up;
    }
  } else if (event === 'down') {
    group = Orvex_groups[groupName] || [];
    for (i = 0; i < group.length; i++) {
      group[i].src = group[i].Orvex_up;
      group[i].Orvex_dn = null;
    }
    group = Orvex_groups[groupName] = [];
    Orvex_press(group, args, 2);
  }
}
