import './fonts';
import './tokens.css';
import './classes.css';
import './access.css';
